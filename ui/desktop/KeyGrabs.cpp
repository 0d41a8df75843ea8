#include "desktop/KeyGrabs.h"

#include "desktop/OmHotKeys.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

// Xlib last: its macros (None, KeyPress, Status) would break the headers above.
#include <X11/Xlib.h>

namespace omx {

namespace {

// X key symbols of the key codes, from the X11 keysym definitions.
xcb_keysym_t keysymOf(std::int32_t key)
{
    if (key >= 'A' && key <= 'Z')
        return static_cast<xcb_keysym_t>(key - 'A' + 'a');
    if ((key >= '0' && key <= '9') || key == ' ')
        return static_cast<xcb_keysym_t>(key);
    if (key >= 112 && key <= 135)
        return static_cast<xcb_keysym_t>(0xFFBE + key - 112);  // F1 ... F24
    if (key >= 96 && key <= 105)
        return static_cast<xcb_keysym_t>(0xFFB0 + key - 96);  // keypad 0 ... 9
    if (key >= 106 && key <= 111)
        return static_cast<xcb_keysym_t>(0xFFAA + key - 106);  // keypad * + , - . /
    switch (key) {
    case 8:
        return 0xFF08;  // Backspace
    case 9:
        return 0xFF09;  // Tab
    case 13:
        return 0xFF0D;  // Enter
    case 19:
        return 0xFF13;  // Pause
    case 27:
        return 0xFF1B;  // Escape
    case 33:
        return 0xFF55;  // Page Up
    case 34:
        return 0xFF56;  // Page Down
    case 35:
        return 0xFF57;  // End
    case 36:
        return 0xFF50;  // Home
    case 37:
        return 0xFF51;  // Left
    case 38:
        return 0xFF52;  // Up
    case 39:
        return 0xFF53;  // Right
    case 40:
        return 0xFF54;  // Down
    case 44:
        return 0xFF61;  // Print
    case 45:
        return 0xFF63;  // Insert
    case 46:
        return 0xFFFF;  // Delete
    default:
        return 0;
    }
}

constexpr xcb_keysym_t kAltL = 0xFFE9;
constexpr xcb_keysym_t kNumLock = 0xFF7F;
constexpr xcb_keysym_t kSuperL = 0xFFEB;

template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The server's key map: the first key symbol of every key code.
class KeyMap {
public:
    explicit KeyMap(xcb_connection_t* connection)
    {
        const xcb_setup_t* setup = xcb_get_setup(connection);
        m_first = setup->min_keycode;
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        ReplyPtr<xcb_get_keyboard_mapping_reply_t> reply(
            xcb_get_keyboard_mapping_reply(
                connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr),
            &std::free);
        if (!reply || reply->keysyms_per_keycode == 0)
            return;
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
        for (int i = 0; i < count; ++i)
            m_symbols.push_back(symbols[i * reply->keysyms_per_keycode]);
    }
    std::vector<xcb_keycode_t> keycodes(xcb_keysym_t symbol) const
    {
        std::vector<xcb_keycode_t> found;
        for (std::size_t i = 0; symbol != 0 && i < m_symbols.size(); ++i) {
            if (m_symbols[i] == symbol)
                found.push_back(static_cast<xcb_keycode_t>(m_first + i));
        }
        return found;
    }
    xcb_keysym_t symbol(xcb_keycode_t keycode) const
    {
        const std::size_t index = static_cast<std::size_t>(keycode - m_first);
        return keycode >= m_first && index < m_symbols.size() ? m_symbols[index] : 0;
    }

private:
    xcb_keycode_t m_first = 0;
    std::vector<xcb_keysym_t> m_symbols;
};

// Which of the modifiers Mod1 ... Mod5 carry Alt, Num Lock and the logo
// key on this server; the usual ones where its map does not say.
struct ModifierMasks {
    std::uint16_t alt = XCB_MOD_MASK_1;
    std::uint16_t numLock = XCB_MOD_MASK_2;
    std::uint16_t logo = XCB_MOD_MASK_4;

    ModifierMasks(xcb_connection_t* connection, const KeyMap& keys)
    {
        ReplyPtr<xcb_get_modifier_mapping_reply_t> reply(
            xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr), &std::free);
        if (!reply)
            return;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
        const int perModifier = reply->keycodes_per_modifier;
        for (int modifier = 3; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keysym_t symbol = keys.symbol(codes[modifier * perModifier + i]);
                const auto mask = static_cast<std::uint16_t>(1U << modifier);
                if (symbol == kAltL)
                    alt = mask;
                else if (symbol == kNumLock)
                    numLock = mask;
                else if (symbol == kSuperL)
                    logo = mask;
            }
        }
    }
    std::uint16_t of(std::int32_t modifiers) const
    {
        std::uint16_t mask = 0;
        if ((modifiers & 1) != 0)
            mask |= alt;
        if ((modifiers & 2) != 0)
            mask |= XCB_MOD_MASK_CONTROL;
        if ((modifiers & 4) != 0)
            mask |= XCB_MOD_MASK_SHIFT;
        if ((modifiers & 8) != 0)
            mask |= logo;
        return mask;
    }
};

struct Held {
    QPointer<OmHotKeys> owner;
    std::uint16_t id = 0;
    std::int32_t modifiers = 0;
    std::int32_t key = 0;
    xcb_window_t root = 0;
    std::vector<xcb_keycode_t> keycodes;
    std::uint16_t mask = 0;
    std::uint16_t numLock = 0;

    // The combination alone and with Caps Lock, Num Lock and both.
    std::array<std::uint16_t, 4> masks() const
    {
        const auto both = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock);
        return { mask, static_cast<std::uint16_t>(mask | XCB_MOD_MASK_LOCK), static_cast<std::uint16_t>(mask | numLock),
            static_cast<std::uint16_t>(mask | both) };
    }
};

std::vector<Held> g_held;

QNativeInterface::QX11Application* x11()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application != nullptr ? application->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

// The text Xlib keeps for an X error code, at most 255 characters.
QString errorText(std::uint8_t code)
{
    Display* display = x11() != nullptr ? x11()->display() : nullptr;
    if (display == nullptr)
        return {};
    std::array<char, 256> text {};
    XGetErrorText(display, code, text.data(), static_cast<int>(text.size()));
    return QString::fromLocal8Bit(text.data());
}

constexpr std::uint8_t kBadAccess = 10;

// Hands every press of a held combination to its owner.
class PressFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
            return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        for (const Held& held : g_held) {
            const auto state = static_cast<std::uint16_t>(press->state & 0xFF & ~(XCB_MOD_MASK_LOCK | held.numLock));
            if (held.root != press->event || state != held.mask)
                continue;
            for (xcb_keycode_t keycode : held.keycodes) {
                if (keycode == press->detail && !held.owner.isNull()) {
                    // Queued like a window message, so that the owner's
                    // handler may unregister keys, even this one.
                    const std::int32_t wParam = held.id;
                    const std::int32_t lParam = held.modifiers | (held.key << 16);
                    OmHotKeys* owner = held.owner;
                    QMetaObject::invokeMethod(
                        owner, [owner, wParam, lParam] { owner->WM_HOTKEY(wParam, lParam); }, Qt::QueuedConnection);
                    return true;
                }
            }
        }
        return false;
    }
};

std::unique_ptr<PressFilter> g_filter;

// The root of the window's screen; the first screen's without a window.
xcb_window_t rootOf(xcb_connection_t* connection, std::int32_t window)
{
    if (window != 0) {
        // The error of a window that is gone comes back here rather than
        // into the event queue, where Qt would report it.
        xcb_generic_error_t* error = nullptr;
        ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, static_cast<xcb_window_t>(window)), &error),
            &std::free);
        std::free(error);
        if (tree)
            return tree->root;
    }
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void ungrab(xcb_connection_t* connection, const Held& held)
{
    for (xcb_keycode_t keycode : held.keycodes) {
        for (std::uint16_t mask : held.masks())
            xcb_ungrab_key(connection, keycode, held.root, mask);
    }
    xcb_flush(connection);
}

}  // namespace

std::optional<KeyGrabs::Failure> KeyGrabs::Grab(
    OmHotKeys& owner, std::int32_t window, std::uint16_t id, std::int32_t modifiers, std::int32_t key)
{
    xcb_connection_t* connection = x11() != nullptr ? x11()->connection() : nullptr;
    if (connection == nullptr)
        return Failure {};
    const KeyMap keys(connection);
    const ModifierMasks masks(connection, keys);
    Held held { &owner, id, modifiers, key, rootOf(connection, window), keys.keycodes(keysymOf(key)),
        masks.of(modifiers), masks.numLock };
    if (held.keycodes.empty())
        return Failure {};
    // The server lets a client grab what it holds already; the process
    // refuses that itself, as another client would be refused.
    for (const Held& other : g_held) {
        if (other.root == held.root && other.mask == held.mask && other.keycodes == held.keycodes)
            return Failure { errorText(kBadAccess) };
    }
    std::vector<xcb_void_cookie_t> cookies;
    for (xcb_keycode_t keycode : held.keycodes) {
        for (std::uint16_t mask : held.masks()) {
            cookies.push_back(xcb_grab_key_checked(
                connection, 0, held.root, mask, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    std::optional<Failure> failure;
    for (xcb_void_cookie_t cookie : cookies) {
        ReplyPtr<xcb_generic_error_t> error(xcb_request_check(connection, cookie), &std::free);
        if (error && !failure)
            failure = Failure { errorText(error->error_code) };
    }
    if (failure) {
        // Takes back the variants the server did grant; it ungrabs only
        // what this client holds, never the other client's grab.
        ungrab(connection, held);
        return failure;
    }
    g_held.push_back(std::move(held));
    if (!g_filter) {
        g_filter = std::make_unique<PressFilter>();
        QCoreApplication::instance()->installNativeEventFilter(g_filter.get());
    }
    return std::nullopt;
}

void KeyGrabs::Release(std::uint16_t id)
{
    for (auto it = g_held.begin(); it != g_held.end(); ++it) {
        if (it->id != id)
            continue;
        if (xcb_connection_t* connection = x11() != nullptr ? x11()->connection() : nullptr)
            ungrab(connection, *it);
        g_held.erase(it);
        break;
    }
    if (g_held.empty() && g_filter) {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->removeNativeEventFilter(g_filter.get());
        g_filter.reset();
    }
}

}  // namespace omx
