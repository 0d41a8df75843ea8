#include "MenuShortcutHook.h"

#include "ControlInput.h"
#include "OmPopupMenu.h"
#include "VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace omx {

namespace {

MenuShortcutHook* installedHook = nullptr;

// A key that would type a character into a text box belongs to the text box:
// "Shift+C" must type "C" into the search box, not clear the playlist. Keys
// with Ctrl or Alt, and keys that type nothing (Del, Esc, F1, ...), still work
// as shortcuts there. Qt's editable text widgets (line and text edits, editable
// combo boxes, spin boxes) mark themselves as taking text input while they are
// not read-only.
bool typesIntoTextBox(const QWidget& focus, const QKeyEvent& event, std::int16_t modifiers)
{
    const QString text = event.text();
    return focus.testAttribute(Qt::WA_InputMethodEnabled) && (modifiers & ~1) == 0 && !text.isEmpty()
        && text.at(0).isPrint();
}

}  // namespace

void MenuShortcutHook::RegisterMenu(OmPopupMenu* menu)
{
    if (installedHook == nullptr) {
        installedHook = new MenuShortcutHook;
        // Without an application there are no key events, and no shortcuts.
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(installedHook);
    }
    std::vector<OmPopupMenu*>& menus = installedHook->m_menus;
    if (std::find(menus.begin(), menus.end(), menu) == menus.end())
        menus.push_back(menu);
}

void MenuShortcutHook::UnregisterMenu(OmPopupMenu* menu)
{
    if (installedHook == nullptr)
        return;
    std::vector<OmPopupMenu*>& menus = installedHook->m_menus;
    menus.erase(std::remove(menus.begin(), menus.end(), menu), menus.end());
    if (menus.empty()) {
        delete installedHook;
        installedHook = nullptr;
    }
}

MenuShortcutHook::~MenuShortcutHook()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool MenuShortcutHook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key press not taken by the focus widget goes on to its parents; only
    // its first delivery counts. With no focus widget the window gets it.
    auto* target = static_cast<QWidget*>(watched);
    const QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr ? target != focus : !target->isWindow())
        return false;
    return ShortcutHookProc(*target, static_cast<const QKeyEvent&>(*event));
}

bool MenuShortcutHook::ShortcutHookProc(QWidget& focus, const QKeyEvent& event)
{
    const std::int16_t key = virtualKeyCode(event);
    const std::int16_t modifiers = shiftCode(event.modifiers());
    if (key == 0 || typesIntoTextBox(focus, event, modifiers))
        return false;
    // By index: a Click handler may register or unregister menus, and the
    // search ends as soon as a menu has taken the key.
    for (std::size_t i = m_menus.size(); i-- > 0;) {
        OmPopupMenu* menu = m_menus[i];
        const QWidget* owner = menu->hWndOwner();
        const bool inOwner = owner != nullptr && (owner == &focus || owner->isAncestorOf(&focus));
        if (inOwner && menu->HandleShortcut(key, modifiers))
            return true;
    }
    return false;
}

}  // namespace omx
