#include "MenuShortcutHook.h"

#include "ControlInput.h"
#include "OmPopupMenu.h"
#include "VirtualKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace omx {

namespace {

MenuShortcutHook* installedHook = nullptr;

// Line and text edits (read-only ones too, whose keys select and copy),
// editable combo boxes and spin boxes.
bool isTextBox(const QWidget& focus)
{
    return focus.testAttribute(Qt::WA_InputMethodEnabled) || qobject_cast<const QLineEdit*>(&focus) != nullptr
        || qobject_cast<const QTextEdit*>(&focus) != nullptr || qobject_cast<const QPlainTextEdit*>(&focus) != nullptr
        || qobject_cast<const QAbstractSpinBox*>(&focus) != nullptr;
}

// The keys a text box keeps for itself, which never reach a menu while it has
// the focus: Del, Ctrl+A or Shift+C typed into the search box edit its text,
// and must not remove, select or clear the playlist's items behind it. They
// are the keys that type a character, the editing and moving keys with any
// modifier, and the combinations that edit text everywhere. Other keys with
// Ctrl or Alt, and the function keys, type nothing and stay shortcuts: Ctrl+F
// closes the search box it opened.
bool textBoxKeeps(const QKeyEvent& event)
{
    const bool plain = (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (plain && !event.text().isEmpty() && event.text().at(0).isPrint())
        return true;
    switch (event.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Insert:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        break;
    }
    static constexpr QKeySequence::StandardKey kEditing[] { QKeySequence::SelectAll, QKeySequence::Copy,
        QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine, QKeySequence::Backspace };
    return std::any_of(
        std::begin(kEditing), std::end(kEditing), [&](QKeySequence::StandardKey key) { return event.matches(key); });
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
    if (isTextBox(focus) && textBoxKeeps(event))
        return false;
    const std::int16_t key = virtualKeyCode(event);
    const std::int16_t modifiers = shiftCode(event.modifiers());
    if (key == 0)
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
