/*
 * Keeps named system-wide hot keys. RegisterKey takes an id from the atom table, grabs the
 * combination for the window set with hWndToCapture, and records name, id, key and modifiers in
 * m_keys. WM_HOTKEY turns an arriving id back into its name and emits HotKeyPress. UnregisterKey,
 * Clear, WM_DESTROY and the destructor release the grab before giving the id back.
 */
#include "desktop/OmHotKeys.h"

#include "Library.h"
#include "desktop/AtomTable.h"
#include "desktop/KeyGrabs.h"

#include <algorithm>
#include <chrono>

namespace omx {

namespace {

constexpr qsizetype kLongestName = 32;
constexpr qsizetype kLongestAtomName = 254;
// The system's own hot keys, which the player leaves alone.
constexpr std::int32_t kSnapDesktop = -2;
constexpr std::int32_t kSnapWindow = -1;

// Its address lies inside this library, so libraryContaining can find the file that holds this
// code.
const char kAnchor = 0;

// The library the keys are registered by, without its extension:
// "Dovide.Lumidor" for Dovide.Lumidor.so.
QString libraryName()
{
    // Worked out once and then kept; empty when no library contains the anchor.
    static const QString name = [] {
        const auto library = libraryContaining(&kAnchor);
        return library ? QString::fromStdString(library->stem().string()) : QString();
    }();
    return name;
}

HotKeyError error(std::uint32_t number, const QString& description)
{
    // Every error gives its source as the library name plus ".cRegHotKey".
    return { number, description, libraryName() + QStringLiteral(".cRegHotKey") };
}

// " [text]" after a description, or nothing when the system has no text.
QString withSystemText(const QString& description, const QString& systemText)
{
    return systemText.isEmpty() ? description : description + QStringLiteral(" [") + systemText + QStringLiteral("]");
}

// Milliseconds since the machine started, as 32 bits that wrap after 49 days.
std::uint32_t tickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast to 32 bits keeps only the low part of the count, which is why it wraps.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

OmHotKeys::OmHotKeys() = default;

OmHotKeys::~OmHotKeys()
{
    Clear();
}

std::vector<OmHotKeys::Entry>::iterator OmHotKeys::FindKey(const QString& sName)
{
    return std::find_if(m_keys.begin(), m_keys.end(), [&](const Entry& entry) { return entry.name == sName; });
}

std::optional<HotKeyError> OmHotKeys::RegisterKey(const QString& sName, std::int32_t eModifiers, std::int32_t eKey)
{
    // The name is cut before the duplicate check, so two names that agree in their first 32
    // characters count as one.
    const QString name = sName.left(kLongestName);
    if (FindKey(name) != m_keys.end())
        return error(0x8004041C, QStringLiteral("The Key Name '") + name + QStringLiteral("' is already registered."));
    // "Play_Dovide.Lumidor_5230417": the tick count keeps two windows'
    // keys of the same name apart in the process's table.
    const QString atomName = (name + QLatin1Char('_') + libraryName() + QLatin1Char('_') + QString::number(tickCount()))
                                 .left(kLongestAtomName);
    const std::optional<std::uint16_t> atom = AtomTable::AddAtom(atomName);
    if (!atom)
        return error(0x8004041A, QStringLiteral("Failed to add GlobalAtom"));
    // When the grab is refused, the atom goes back at once, so a failed registration leaves
    // nothing behind. It counts as held by another program only when the system gave a reason
    // text.
    if (const auto failure = KeyGrabs::Grab(*this, m_window, *atom, eModifiers, eKey)) {
        AtomTable::DeleteAtom(*atom);
        HotKeyError refused
            = error(0x8004041B, withSystemText(QStringLiteral("Failed to Register Hot Key"), failure->systemText));
        refused.heldByAnotherProgram = !failure->systemText.isEmpty();
        return refused;
    }
    // Only a fully grabbed key enters the list, and success returns no error.
    m_keys.push_back({ name, atomName, *atom, eKey, eModifiers });
    return std::nullopt;
}

std::optional<HotKeyError> OmHotKeys::UnregisterKey(const QString& sName)
{
    const auto found = FindKey(sName);
    if (found == m_keys.end())
        return error(0x80040419, QStringLiteral("No hot key registered under the name '") + sName + QLatin1Char('\''));
    release(*found);
    m_keys.erase(found);
    return std::nullopt;
}

void OmHotKeys::Clear()
{
    for (const Entry& entry : m_keys)
        release(entry);
    // The list is emptied after releasing, so a second call (the destructor after WM_DESTROY) does
    // nothing.
    m_keys.clear();
}

void OmHotKeys::release(const Entry& entry)
{
    KeyGrabs::Release(entry.atom);
    AtomTable::DeleteAtom(entry.atom);
}

void OmHotKeys::WM_HOTKEY(std::int32_t wParam, std::int32_t lParam)
{
    if (wParam == kSnapDesktop || wParam == kSnapWindow)
        return;
    const auto found
        = std::find_if(m_keys.begin(), m_keys.end(), [wParam](const Entry& entry) { return entry.atom == wParam; });
    if (found != m_keys.end()) {
        const Entry entry = *found;  // the handler may unregister it
        emit HotKeyPress(entry.name, entry.modifiers, entry.key);
        return;
    }
    // Unknown ids are still reported, with the combination taken from lParam: 0x00410002 gives
    // modifiers 2 and key 0x41.
    const auto bits = static_cast<std::uint32_t>(lParam);
    emit HotKeyPress(QStringLiteral("Unknown HotKey"), static_cast<std::int32_t>(bits & 0xFFFF),
        static_cast<std::int32_t>(bits >> 16));
}

void OmHotKeys::WM_DESTROY()
{
    Clear();
}

}  // namespace omx
