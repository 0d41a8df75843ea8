/*
 * Reads one popup row live through the MenuPopup by its row number. Each method looks the item up
 * again with itemOfRow, so a row with no item, or a popup that is gone (the QPointer turns null),
 * reads as invalid. The row also serves as its own action interface: it offers Press, which calls
 * chooseRow, and gives the item's shortcut text as that action's key binding.
 */
#include "AccessibleMenuItem.h"

#include "MenuPopup.h"

namespace omx {

AccessibleMenuItem::AccessibleMenuItem(QAccessibleInterface* parent, MenuPopup* popup, int row)
    : AccessibleChildItem(parent)
    , m_popup(popup)
    , m_row(row)
{
}

void* AccessibleMenuItem::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is served; any other type gives nullptr.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

bool AccessibleMenuItem::isValid() const
{
    return m_popup != nullptr && m_popup->itemOfRow(m_row) != nullptr;
}

QString AccessibleMenuItem::text(QAccessible::Text t) const
{
    const MenuItems::Item* item = isValid() ? m_popup->itemOfRow(m_row) : nullptr;
    // A separator has neither a name nor an accelerator text.
    if (item == nullptr || item->isSeparator())
        return {};
    if (t == QAccessible::Name)
        return item->caption;
    if (t == QAccessible::Accelerator)
        return item->shortcutText;
    return {};
}

QRect AccessibleMenuItem::rect() const
{
    if (!isValid())
        return {};
    const QRect row = m_popup->rowRect(m_row);
    // The row's rectangle is in popup coordinates; only its top-left corner is mapped to the
    // screen, and its size is kept.
    return { m_popup->mapToGlobal(row.topLeft()), row.size() };
}

QAccessible::Role AccessibleMenuItem::role() const
{
    const MenuItems::Item* item = isValid() ? m_popup->itemOfRow(m_row) : nullptr;
    // An invalid row reports MenuItem, not Separator.
    return item != nullptr && item->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State AccessibleMenuItem::state() const
{
    QAccessible::State state;
    const MenuItems::Item* item = isValid() ? m_popup->itemOfRow(m_row) : nullptr;
    if (item == nullptr) {
        state.invalid = true;
        return state;
    }
    state.disabled = item->looksDisabled();
    state.focusable = !item->isSeparatorType();
    state.focused = m_popup->selectedRow() == m_row;
    // A radio item is checkable even while unchecked, but a plain item is checkable only while it
    // is checked.
    state.checkable = item->checked || item->radioCheck;
    state.checked = item->checked;
    state.hasPopup = item->hasSubMenu();
    return state;
}

QStringList AccessibleMenuItem::actionNames() const
{
    const MenuItems::Item* item = isValid() ? m_popup->itemOfRow(m_row) : nullptr;
    // A row that looks disabled, or has no item, offers no action at all.
    if (item == nullptr || item->looksDisabled())
        return {};
    return { pressAction() };
}

void AccessibleMenuItem::doAction(const QString& actionName)
{
    // Validity is checked again here, since the popup can change between listing the actions and
    // running one.
    if (actionName == pressAction() && isValid())
        m_popup->chooseRow(m_row);
}

QStringList AccessibleMenuItem::keyBindingsForAction(const QString& actionName) const
{
    const QString shortcut = text(QAccessible::Accelerator);
    // Press has a binding only when the item has shortcut text; a separator's empty text leaves it
    // with none.
    if (actionName != pressAction() || shortcut.isEmpty())
        return {};
    return { shortcut };
}

}  // namespace omx
