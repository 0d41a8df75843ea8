/*
 * Reads one list item live through the OmList by its index, so its text, place and state follow
 * the list as it scrolls or shrinks. If the list is destroyed, the QPointer turns null and
 * isValid() fails. isShown() decides whether the row has a place in the current layout, and both
 * rect() and the offscreen state rest on it.
 */
#include "AccessibleListRow.h"

#include "OmList.h"

namespace omx {

AccessibleListRow::AccessibleListRow(QAccessibleInterface* parent, OmList* list, int index)
    : AccessibleChildItem(parent)
    , m_list(list)
    , m_index(index)
{
}

bool AccessibleListRow::isValid() const
{
    // Only the upper bound is checked, because AccessibleList::child makes rows only for indices
    // from 0 up.
    return m_list != nullptr && m_index < m_list->items().ListCount();
}

QString AccessibleListRow::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    const std::string_view text = m_list->items().List(m_index);
    // The view is UTF-8 and is converted with its explicit length, so it needs no terminating
    // null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool AccessibleListRow::isShown() const
{
    const ListItems& items = m_list->items();
    // A firstVisibleIndex below 0 means nothing is shown. The last test keeps the rowTops lookup
    // inside the vector: with first visible 40 and 12 row tops, only indices 40 to 51 pass.
    return m_list->isVisible() && items.firstVisibleIndex() >= 0 && m_index >= items.firstVisibleIndex()
        && m_index <= items.lastVisibleIndex()
        && static_cast<std::size_t>(m_index - items.firstVisibleIndex()) < m_list->layout().rowTops.size();
}

QRect AccessibleListRow::rect() const
{
    if (!isValid() || !isShown())
        return {};
    const ListLayout& layout = m_list->layout();
    const int top = layout.rowTops[static_cast<std::size_t>(m_index - m_list->items().firstVisibleIndex())];
    // The row leaves out the scroll bar's width while the bar is shown.
    const int width = m_list->width() - (m_list->scrollBarShown() ? ListLayout::kBarWidth : 0);
    // top is in list coordinates and is mapped to the screen; the height is one row pitch.
    return { m_list->mapToGlobal(QPoint(0, top)), QSize(width, layout.rowPitch) };
}

QAccessible::State AccessibleListRow::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const ListItems& items = m_list->items();
    state.selectable = true;
    state.selected = items.Selected(m_index);
    state.focusable = true;
    state.focused = m_list->hasFocus() && items.focusIndex() == m_index;
    // Active marks the list's current item, apart from whether it is selected.
    state.active = items.ListCurrent() == m_index;
    state.offscreen = !isShown();
    return state;
}

}  // namespace omx
