/*
 * Exposes an OmList as a List whose row interfaces are made by child() on first request. They are
 * kept in m_rows by item index, so a later request for the same index returns the same registered
 * interface. indexOfChild, childAt and focusChild all end in child(), and the destructor
 * unregisters every row that was made.
 */
#include "AccessibleList.h"

#include "AccessibleListRow.h"
#include "OmList.h"

namespace omx {

AccessibleList::AccessibleList(OmList* list)
    : QAccessibleWidget(list, QAccessible::List)
{
}

AccessibleList::~AccessibleList()
{
    // Deleting by id also drops the registration, so no row outlives its list.
    for (const auto& [index, id] : m_rows)
        QAccessible::deleteAccessibleInterface(id);
}

OmList* AccessibleList::list() const
{
    return static_cast<OmList*>(widget());
}

QAccessible::State AccessibleList::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiSelectable = true;
    return state;
}

int AccessibleList::childCount() const
{
    return list()->items().ListCount();
}

QAccessibleInterface* AccessibleList::child(int index) const
{
    // An index at or past the item count makes no row.
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto found = m_rows.find(index);
    if (found != m_rows.end())
        return QAccessible::accessibleInterface(found->second);
    // child() is const, but the row keeps this list as its parent, hence the const_cast.
    auto* row = new AccessibleListRow(const_cast<AccessibleList*>(this), list(), index);
    m_rows.emplace(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int AccessibleList::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* row = dynamic_cast<const AccessibleListRow*>(child);
    // A row of another list, or one whose index now lies past the end, gives -1.
    return row != nullptr && row->parent() == this && row->isValid() ? row->index() : -1;
}

QAccessibleInterface* AccessibleList::childAt(int x, int y) const
{
    const QPoint inside = list()->mapFromGlobal(QPoint(x, y));
    if (!list()->rect().contains(inside))
        return nullptr;
    // MouseOverIndex takes the y in the list's own coordinates and gives a negative index when no
    // item is under it.
    const int index = list()->MouseOverIndex(static_cast<float>(inside.y()));
    return index >= 0 ? child(index) : nullptr;
}

QAccessibleInterface* AccessibleList::focusChild() const
{
    return list()->hasFocus() ? child(list()->items().focusIndex()) : nullptr;
}

}  // namespace omx
