// The list's pointer, wheel and keyboard handling. Holding the button on the
// scroll track repeats after 200 ms every 50 ms, a selection dragged past an
// edge scrolls every 50 ms and a dragged thumb follows every 100 ms: each is
// a timer, so moves and the release keep arriving in between.
#include "OmList.h"
#include "VirtualKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace omx {

namespace {

// Rows moved by one track step, one whole wheel notch and one edge-scroll tick.
constexpr std::int32_t kRowsPerStep = 3;
// The angleDelta units of one whole wheel notch, as Qt reports them.
constexpr int kWheelNotch = 120;

// Keeps only the URLs that name local files. A null payload, or one without such URLs, gives an
// empty list, which the drag handlers below take as a refusal.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    if (data == nullptr)
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

}  // namespace

OmList::Area OmList::areaAt(QPointF point) const
{
    const double x = point.x();
    const double y = point.y();
    const int W = width();
    const int H = height();
    // The rows end where the bar begins: with the 12-pixel bar of a 200-pixel
    // list, x 0..187 are rows, 188..199 the bar. The track's hit area starts
    // one pixel early and ends one short, as the bar's outline is drawn.
    const bool bar = m_barWidth != 0;
    const int barLeft = W - m_barWidth;
    // The tests run in order: rows, then thumb, then track. A point that fits several gets the
    // first. Without a bar, barLeft is the width and the rows span the whole control.
    if (x >= 0 && x <= barLeft - 1 && y >= 0 && y <= H - 1)
        return Area::Items;
    // The thumb's vertical bounds include both ends, so a y of m_thumbTop + m_thumbHeight still
    // counts as Thumb.
    if (bar && x >= barLeft && x <= W - 1 && y >= m_thumbTop && y <= m_thumbTop + m_thumbHeight)
        return Area::Thumb;
    if (bar && x >= barLeft - 1 && x <= W - 2 && y >= 0 && y <= H - 1)
        return Area::Track;
    return Area::None;
}

std::int32_t OmList::MouseOverIndex(float YPos) const
{
    const std::int32_t first = m_items.firstVisibleIndex();
    if (first < 0)
        return -1;
    // Example: with item 10 at the top and rowAt giving 2, the index is 12. In a list of 12 items
    // that is past the last, so the result is -1.
    const std::int32_t index = first + m_layout.rowAt(YPos);
    // While a selection is dragged past an edge, the raw index is returned unchecked, even beyond
    // the list's ends.
    if (m_edgeScroll)
        return index;
    // The area test uses the stored pointer, not YPos.
    return index <= m_items.ListCount() - 1 && areaAt(m_pointer) == Area::Items ? index : -1;
}

// The signal takes references, so it gets local copies. Whatever a handler writes into them is not
// read back.
void OmList::emitMouse(void (OmList::*signal)(std::int16_t&, std::int16_t&, float&, float&), std::int16_t button,
    std::int16_t shift, QPointF point)
{
    float x = static_cast<float>(point.x());
    float y = static_cast<float>(point.y());
    (this->*signal)(button, shift, x, y);
}

// ---- Press and release ----

void OmList::mousePressEvent(QMouseEvent* event)
{
    const std::int16_t shift = shiftCode(event->modifiers());
    const QPointF point = event->position();
    // These flags are reset on every press, whichever button it is.
    m_doubleClicked = false;
    m_dragArmed = false;
    // A right press only reports MouseDown. It leaves the selection, pointer and area alone, and
    // its flag keeps the later release from making a Click.
    if (event->button() == Qt::RightButton) {
        m_rightPress = true;
        emitMouse(&OmList::MouseDown, buttonCode(event->button()), shift, point);
        return;
    }
    m_pointer = point;
    // A point outside every area keeps the last area found, and the switch goes by that.
    if (const Area area = areaAt(point); area != Area::None)
        m_area = area;
    m_rightPress = false;
    // As read here, bit 1 of the shift code is Shift and bit 2 is Ctrl.
    m_shiftDown = (shift & 1) != 0;
    m_ctrlDown = (shift & 2) != 0;
    switch (m_area) {
    case Area::Items:
        // A press below the last item, where no row has an item, selects nothing.
        if (MouseOverIndex(static_cast<float>(point.y())) != -1) {
            m_pressButton = event->button();
            // An armed drag stops mouseMoveEvent from extending the selection as the pointer
            // moves.
            m_dragArmed = m_dragEnabled;
            m_press = Press::Item;
            itemPressSelection();
        }
        break;
    case Area::Track: {
        // The track below the thumb's top steps down, above it steps up. One step happens at once;
        // the first repeat waits kFirstRepeatMs, and repeatTick restarts the timer at kRepeatMs.
        const bool down = point.y() >= m_thumbTop;
        m_pressButton = event->button();
        m_press = down ? Press::TrackDown : Press::TrackUp;
        trackStep(down);
        m_repeatTimer.start(kFirstRepeatMs);
        break;
    }
    case Area::Thumb:
        m_pressButton = event->button();
        m_press = Press::Thumb;
        m_thumbDrag = true;
        m_lastDragY = static_cast<float>(point.y());
        // The grab offset is where on the thumb the pointer holds it, so a redrawn thumb keeps
        // that spot under the pointer.
        m_grabOffset = static_cast<float>(point.y()) - static_cast<float>(m_thumbTop);
        m_thumbTimer.start();
        break;
    case Area::None:
        break;
    }
    emitMouse(&OmList::MouseDown, buttonCode(event->button()), shift, point);
}

void OmList::mouseReleaseEvent(QMouseEvent* event)
{
    const std::int16_t shift = shiftCode(event->modifiers());
    // Only the release of the button that began the press ends it. Other buttons only report
    // MouseUp.
    if (m_press != Press::None && event->button() == m_pressButton) {
        const Press ended = m_press;
        m_press = Press::None;
        m_pressButton = Qt::NoButton;
        m_repeatTimer.stop();
        m_edgeTimer.stop();
        m_thumbTimer.stop();
        m_edgeScroll = false;
        // A track press ends with the bar repainted from the current range (-1).
        if ((ended == Press::TrackUp || ended == Press::TrackDown) && m_barWidth != 0)
            paintScrollBar(-1);
        if (ended == Press::Item || ended == Press::Thumb)
            m_dragArmed = false;
        refreshSurface();
        m_thumbDrag = false;
    }
    emitMouse(&OmList::MouseUp, buttonCode(event->button()), shift, event->position());

    // A press and release on the control make a click, unless the release
    // ends a double-click.
    const bool click = !m_doubleClicked && rect().contains(event->position().toPoint());
    // Cleared so that the next release can make a click again.
    m_doubleClicked = false;
    // The row is read from m_pointer, the last press or move point. m_rightPress stays set until
    // the next non-right press clears it.
    if (click && !m_rightPress && MouseOverIndex(static_cast<float>(m_pointer.y())) != -1)
        emit Click();
}

void OmList::mouseDoubleClickEvent(QMouseEvent*)
{
    // This flag makes the release that follows skip Click.
    m_doubleClicked = true;
    if (MouseOverIndex(static_cast<float>(m_pointer.y())) != -1)
        emit DblClick();
}

void OmList::itemPressSelection()
{
    // The batch merges the store's repaint requests and DisplayList into one paint.
    const RepaintBatch batch(*this);
    const std::int32_t cursor = MouseOverIndex(static_cast<float>(m_pointer.y()));
    m_items.cursorIndex(cursor);
    m_items.ListIndex(cursor);
    // Only a plain click resets the selection with ClearOrSelect(). Ctrl flips the pressed row's
    // own state and keeps the others; Shift then adds the range from anchorIndex to focusIndex.
    if (!m_shiftDown && !m_ctrlDown)
        m_items.ClearOrSelect();
    // The pressed row is the fixed end of every range a later drag selects.
    m_dragStart = cursor;
    m_items.Selected(cursor, m_ctrlDown ? !m_items.Selected(cursor) : true);
    if (m_shiftDown)
        m_items.ClearOrSelect(m_items.anchorIndex(), m_items.focusIndex(), true);
    DisplayList();
    // Setting the hover row here means a move within the pressed row does not redo the selection.
    m_hoverIndex = cursor;
}

// ---- Moves ----

void OmList::mouseMoveEvent(QMouseEvent* event)
{
    // The first move after entering emits MouseEnter.
    WM_MOUSEMOVE_Process(HWnd());
    const QPointF point = event->position();
    const double y = point.y();
    const int H = height();
    m_pointer = point;
    if (const Area area = areaAt(point); area != Area::None)
        m_area = area;

    // Edge scrolling starts when an item press is dragged above 0 or below the height, and stops
    // once the pointer is back within 0..height.
    if (m_edgeScroll) {
        if (y >= 0 && y <= H) {
            m_edgeScroll = false;
            m_edgeTimer.stop();
        }
    } else if (m_press == Press::Item && !m_thumbDrag && (y < 0 || y > H)) {
        m_edgeScroll = true;
        m_edgeTimer.start();
    }

    // A thumb dragged past the top or bottom shows the first or last page at once. Inside, the
    // timer restarts if thumbDragTick had stopped it at an edge.
    if (m_thumbDrag) {
        if (y >= H)
            showLastPage();
        else if (y <= 0)
            showRange(0, m_layout.visibleRows - 1);
        else if (!m_thumbTimer.isActive())
            m_thumbTimer.start();
    }

    // The selection follows the pointer only for an unarmed item press, and only when the row
    // under it changes.
    if (m_press == Press::Item && m_area == Area::Items && !m_dragArmed) {
        const std::int32_t over = MouseOverIndex(static_cast<float>(y));
        if (over != m_hoverIndex) {
            m_hoverIndex = over;
            dragSelectionStep();
        }
    }
    // Moves report all held buttons, where a press reports only its own.
    emitMouse(&OmList::MouseMove, buttonsCode(event->buttons()), shiftCode(event->modifiers()), point);
}

void OmList::dragSelectionStep()
{
    const RepaintBatch batch(*this);
    const double y = m_pointer.y();
    std::int32_t cursor = MouseOverIndex(static_cast<float>(y));
    // A pointer over no item drags to the last item. Example: 5 items and 10 rows with the pointer
    // in row 7 give -1, so the cursor becomes 4. The second test caps the raw edge-scroll index
    // when the list is shorter than the view.
    if (cursor == -1 || (y > height() && m_items.ListCount() < m_layout.visibleRows))
        cursor = m_items.ListCount() - 1;
    extendDragTo(cursor);
    DisplayList();
}

void OmList::extendDragTo(std::int32_t cursor)
{
    // Without Shift or Ctrl the earlier selection is reset first. With either, the range from
    // m_dragStart is added to what is already selected.
    if (!m_shiftDown && !m_ctrlDown)
        m_items.ClearOrSelect();
    m_items.cursorIndex(cursor);
    m_items.ListIndex(cursor);
    m_items.ClearOrSelect(m_dragStart, cursor, true);
}

void OmList::edgeScrollTick()
{
    const double y = m_pointer.y();
    const bool up = y < 0;
    const bool down = y > height();
    const std::int32_t first = m_items.firstVisibleIndex();
    const std::int32_t last = m_items.lastVisibleIndex();
    const std::int32_t rows = m_layout.visibleRows;
    // Ticks stop when the button is up, edge scrolling is off, the pointer is back inside, or that
    // end of the list is already shown.
    const bool atEnd = (up && first <= 0) || (down && last >= m_items.ListCount() - 1);
    if (m_press != Press::Item || !m_edgeScroll || (!up && !down) || atEnd) {
        m_edgeTimer.stop();
        m_edgeScroll = false;
        return;
    }
    // Example: with 100 items, 20 rows and item 78 at the top, scrolling down gives min(81, 80) =
    // 80. Rows 80..99 show and the selection extends to 99.
    const std::int32_t newFirst
        = up ? std::max(0, first - kRowsPerStep) : std::min(first + kRowsPerStep, m_items.ListCount() - rows);
    const RepaintBatch batch(*this);
    m_items.setVisibleRange(newFirst, newFirst + rows - 1);
    extendDragTo(up ? newFirst : newFirst + rows - 1);
    DisplayList();
}

// ---- The scroll bar ----

bool OmList::trackStep(bool down)
{
    // Returns false when the whole list fits, nothing is shown, or that end is already in view.
    // Otherwise it moves three rows, capped at the end. Example: 50 items, 20 rows and top 28
    // going down gives min(31, 30) = 30, showing 30..49.
    const std::int32_t count = m_items.ListCount();
    const std::int32_t rows = m_layout.visibleRows;
    const std::int32_t first = m_items.firstVisibleIndex();
    if (rows >= count || first < 0)
        return false;
    if (down) {
        if (m_items.lastVisibleIndex() >= count - 1)
            return false;
        const std::int32_t newFirst = std::min(first + kRowsPerStep, count - rows);
        showRange(newFirst, newFirst + rows - 1);
    } else {
        if (first == 0)
            return false;
        const std::int32_t newFirst = std::max(0, first - kRowsPerStep);
        showRange(newFirst, newFirst + rows - 1);
    }
    return true;
}

void OmList::repeatTick()
{
    // Only track presses repeat.
    const bool down = m_press == Press::TrackDown;
    if (!down && m_press != Press::TrackUp)
        return;
    const bool endVisible
        = down ? m_items.lastVisibleIndex() >= m_items.ListCount() - 1 : m_items.firstVisibleIndex() <= 0;
    // Returning without a restart ends the repeat.
    if (endVisible)
        return;
    // With the pointer off the track, the timer keeps running without stepping, so steps resume
    // when it comes back.
    if (m_area == Area::Track) {
        // The repeat ends once the thumb has reached the pointer.
        const double y = m_pointer.y();
        if ((down && y < m_thumbTop) || (!down && y >= m_thumbTop))
            return;
        trackStep(down);
    }
    m_repeatTimer.start(kRepeatMs);
}

void OmList::thumbDragTick()
{
    const double y = m_pointer.y();
    const int H = height();
    if (m_press != Press::Thumb || !m_thumbDrag) {
        m_thumbTimer.stop();
        return;
    }
    if (y > H || y <= 0) {
        if (y > H)
            showLastPage();
        else
            showRange(0, m_layout.visibleRows - 1);
        m_thumbTimer.stop();
        return;
    }
    const std::int32_t count = m_items.ListCount();
    const std::int32_t visible = m_layout.visibleRows;
    // The pointer's travel since the last applied step is turned into rows in proportion to the
    // thumb's travel. Example: d 10, travel 100 and 250 items give floor(25) = 25 rows.
    const long d = roundHalfToEven(y - m_lastDragY);
    const int travel = thumbHighCentre(m_thumbHeight, H) - thumbLowCentre(m_thumbHeight) + 1;
    const auto rows = static_cast<std::int32_t>(std::floor(static_cast<double>(std::labs(d)) / travel * count));
    // A move worth less than a row leaves m_lastDragY as it was, so small moves add up over ticks.
    if (rows == 0)
        return;
    std::int32_t first = std::max(0, m_items.firstVisibleIndex() + (d < 0 ? -rows : rows));
    if (first + visible - 1 > count)
        first = count - visible + 1;
    m_items.setVisibleRange(first, first + visible - 1);
    DisplayList(m_grabOffset);
    // Both are read again after the redraw has moved the thumb.
    m_grabOffset = static_cast<float>(y) - static_cast<float>(m_thumbTop);
    m_lastDragY = static_cast<float>(y);
}

void OmList::showLastPage()
{
    const std::int32_t count = m_items.ListCount();
    // Example: 5 items with 20 rows show 0..4.
    showRange(std::max(0, count - m_layout.visibleRows), count - 1);
}

// ---- Hover and wheel ----

void OmList::WM_MOUSEMOVE_Process(std::uint32_t)
{
    // MouseEnter is emitted once per entry, until a leave clears m_inside.
    if (m_inside)
        return;
    m_inside = true;
    emit MouseEnter();
}

void OmList::WM_MOUSELEAVE_Process()
{
    m_inside = false;
    emit MouseLeave();
}

void OmList::leaveEvent(QEvent*)
{
    WM_MOUSELEAVE_Process();
}

void OmList::WM_MOUSEWHEEL_Process(std::int32_t wParam)
{
    // Acts only when this list is under the cursor. A positive turn steps up; zero or negative
    // steps down.
    if (QApplication::widgetAt(QCursor::pos()) == this)
        trackStep(wParam <= 0);
}

void OmList::wheelEvent(QWheelEvent* event)
{
    // Fine-grained wheels and touchpads report parts of a notch; three rows
    // go by per whole notch.
    m_wheelRemainder += event->angleDelta().y();
    // Example: touchpad deltas of 40, 40 and 40 make one step up on the third. A delta of -250
    // makes two steps down and leaves -10, which carries into the next event.
    while (std::abs(m_wheelRemainder) >= kWheelNotch) {
        const bool down = m_wheelRemainder < 0;
        m_wheelRemainder += down ? kWheelNotch : -kWheelNotch;
        trackStep(down);
    }
    // Accepted so the wheel event is not passed on to the parent.
    event->accept();
}

// ---- Keys ----

void OmList::keyPressEvent(QKeyEvent* event)
{
    std::int16_t shift = shiftCode(event->modifiers());
    m_shiftDown = (shift & 1) != 0;
    m_ctrlDown = (shift & 2) != 0;
    // With Shift held, the range's fixed end is set to the focus row before the key moves it.
    if (m_shiftDown)
        m_items.anchorIndex(m_items.focusIndex());
    // During a pointer press, keys do not navigate, but KeyDown and KeyPress are still emitted.
    if (m_press == Press::None) {
        const std::int32_t focusBefore = m_items.focusIndex();
        {
            const RepaintBatch batch(*this);
            handleKey(event->key());
        }
        // The batch has closed and painted by now, so the announcement comes after the repaint.
        if (m_items.focusIndex() != focusBefore)
            announceFocusRow();
    }
    auto keyCode = virtualKeyCode(*event);
    emit KeyDown(keyCode, shift);
    if (!event->text().isEmpty()) {
        // Only keys that produce text emit KeyPress, with the first UTF-16 unit of that text.
        auto keyAscii = static_cast<std::int16_t>(event->text().at(0).unicode());
        emit KeyPress(keyAscii);
    }
}

void OmList::focusInEvent(QFocusEvent* event)
{
    // The focus frame shows only for focus that came by Tab or Shift+Tab. update() repaints so the
    // frame appears or goes.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    announceFocusRow();
}

void OmList::focusOutEvent(QFocusEvent*)
{
    m_keyboardFocus = false;
    update();
}

void OmList::announceFocusRow()
{
    const std::int32_t row = m_items.focusIndex();
    // Nothing is announced without focus or a row within the list; the row becomes the accessible
    // child index.
    if (!hasFocus() || row < 0 || row >= m_items.ListCount())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void OmList::keyReleaseEvent(QKeyEvent* event)
{
    std::int16_t shift = shiftCode(event->modifiers());
    m_shiftDown = (shift & 1) != 0;
    m_ctrlDown = (shift & 2) != 0;
    auto keyCode = virtualKeyCode(*event);
    emit KeyUp(keyCode, shift);
}

void OmList::selectCursor(std::int32_t cursor)
{
    // Other selected rows are left as they are.
    m_items.Selected(cursor, true);
    m_items.ListIndex(cursor);
}

// Shows a page, moves the cursor to `cursor` and selects it: alone, or with
// Shift added to the range from `rangeFrom`.
void OmList::moveToPage(std::int32_t first, std::int32_t last, std::int32_t cursor, std::int32_t rangeFrom)
{
    if (!m_shiftDown)
        m_items.ClearOrSelect();
    m_items.setVisibleRange(first, last);
    selectCursor(cursor);
    if (m_shiftDown)
        m_items.ClearOrSelect(rangeFrom, cursor, true);
    DisplayList();
}

void OmList::handleKey(int key)
{
    const std::int32_t count = m_items.ListCount();
    const std::int32_t rows = m_layout.visibleRows;
    const std::int32_t focus = m_items.focusIndex();
    const std::int32_t anchor = m_items.anchorIndex();
    // Space is handled before the empty-list check.
    if (key == Qt::Key_Space) {
        HighlightCurrent();
        return;
    }
    // Navigating an empty list would select an item that is not there.
    if (count == 0)
        return;
    switch (key) {
    // The page starts at the focus row. Near the end it becomes the last page. Example: 30 items,
    // 10 rows and focus 25 give last 34, capped to 29 with first 20, and the cursor goes to 29.
    case Qt::Key_PageDown: {
        std::int32_t first = focus;
        std::int32_t last = focus + rows - 1;
        if (last > count - 1) {
            last = count - 1;
            first = std::max(0, count - rows);
        }
        moveToPage(first, last, last, anchor);
        break;
    }
    case Qt::Key_PageUp: {
        std::int32_t last = focus;
        // Example: focus 4 with 10 rows gives first -5, so rows 0..9 show and the cursor goes to
        // 0.
        std::int32_t first = focus - rows + 1;
        if (first < 0) {
            first = 0;
            last = std::min(count, rows) - 1;
        }
        moveToPage(first, last, first, anchor);
        break;
    }
    case Qt::Key_End:
        // End and Home take their Shift range from the focus row rather than the anchor.
        moveToPage(std::max(0, count - rows), count - 1, count - 1, focus);
        break;
    case Qt::Key_Home:
        moveToPage(0, std::min(count, rows) - 1, 0, focus);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool down = key == Qt::Key_Down;
        // A cursor of -1 (none) makes Down go to 0; Up from there also lands on 0.
        const std::int32_t from = std::clamp(m_items.cursorIndex(), -1, count - 1);
        // Shift+Down on the last item leaves the selection as it is.
        if (down && from == count - 1 && m_shiftDown)
            return;
        const std::int32_t cursor = std::clamp(down ? from + 1 : from - 1, 0, count - 1);
        if (!m_shiftDown)
            m_items.ClearOrSelect();
        selectCursor(cursor);
        AdjustDisplayRange();
        break;
    }
    default:
        break;
    }
}

// ---- Drops ----

void OmList::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags that carry at least one local file are accepted.
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void OmList::dragMoveEvent(QDragMoveEvent* event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void OmList::dropEvent(QDropEvent* event)
{
    QStringList paths = droppedFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // The Qt drop action is passed on as an integer.
    std::int32_t effect = static_cast<std::int32_t>(event->dropAction());
    std::int16_t button = buttonsCode(event->buttons());
    std::int16_t shift = shiftCode(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    emit OLEDragDrop(paths, effect, button, shift, x, y);
}

}  // namespace omx
