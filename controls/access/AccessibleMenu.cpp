/*
 * Exposes a MenuPopup as a PopupMenu whose row interfaces are made by child() on first request.
 * They are kept in m_rows by row number, so each later request returns the same registered
 * interface. childAt and focusChild go through child(), so a row number outside the popup's count
 * gives nullptr, and the destructor unregisters every row made.
 */
#include "AccessibleMenu.h"

#include "AccessibleMenuItem.h"
#include "MenuPopup.h"

namespace omx {

AccessibleMenu::AccessibleMenu(MenuPopup* popup)
    : QAccessibleWidget(popup, QAccessible::PopupMenu)
{
}

AccessibleMenu::~AccessibleMenu()
{
    for (const auto& [row, id] : m_rows)
        QAccessible::deleteAccessibleInterface(id);
}

MenuPopup* AccessibleMenu::popup() const
{
    return static_cast<MenuPopup*>(widget());
}

int AccessibleMenu::childCount() const
{
    return popup()->rowCount();
}

QAccessibleInterface* AccessibleMenu::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto found = m_rows.find(index);
    if (found != m_rows.end())
        return QAccessible::accessibleInterface(found->second);
    auto* row = new AccessibleMenuItem(const_cast<AccessibleMenu*>(this), popup(), index);
    m_rows.emplace(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int AccessibleMenu::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* row = dynamic_cast<const AccessibleMenuItem*>(child);
    // The row is matched only by its parent, not by whether its item still exists.
    return row != nullptr && row->parent() == this ? row->row() : -1;
}

QAccessibleInterface* AccessibleMenu::childAt(int x, int y) const
{
    const QPoint inside = popup()->mapFromGlobal(QPoint(x, y));
    // Rows are tried in order against their rectangles in popup coordinates, and the first one
    // that contains the point wins.
    for (int row = 0; row < childCount(); ++row) {
        if (popup()->rowRect(row).contains(inside))
            return child(row);
    }
    return nullptr;
}

QAccessibleInterface* AccessibleMenu::focusChild() const
{
    // When selectedRow is outside 0 to rowCount-1, the bounds check in child() returns nullptr.
    return child(popup()->selectedRow());
}

}  // namespace omx
