/*
 * Tests OmList's reaction to mouse, key, wheel, hover and drop input by sending Qt events straight
 * to the list widget and checking its selection, scroll position and signals. The helpers row,
 * send, click and key build those events. selection reads the chosen indices back from the list's
 * items, and recordEvents turns every signal the list raises into one log line, so a test can
 * compare both the order and the arguments. Some tests poll with qWaitFor, because scrolling that
 * repeats while the button is held happens over time rather than inside the call that starts it.
 */
#include "OmListFixture.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omx {
namespace {

using test::kPitch;
using test::makeList;

// The middle of row r.
QPoint row(int r, int x = 20)
{
    // The y value is r × kPitch plus half a pitch, so the point lies inside row r even if the
    // row's edge pixels are rounded either way; row 0 sits at kPitch / 2.
    return QPoint(x, r * kPitch + kPitch / 2);
}

void send(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A release reports no buttons still held, and every other event reports the given button as
    // held, so a move sent during a press arrives as a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)),
        type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
    QApplication::sendEvent(&widget, &event);
}

void click(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
    Qt::MouseButton button = Qt::LeftButton)
{
    // The hover move comes before the press so the list sees the pointer enter first, which is why
    // the first click in a test logs MouseEnter ahead of MouseDown.
    send(widget, QEvent::MouseMove, at, Qt::NoButton, modifiers);
    send(widget, QEvent::MouseButtonPress, at, button, modifiers);
    send(widget, QEvent::MouseButtonRelease, at, button, modifiers);
}

void key(QWidget& widget, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Press and release both go to the widget itself, so KeyDown and KeyUp are raised in that
    // order.
    QTest::keyPress(&widget, static_cast<Qt::Key>(code), modifiers);
    QTest::keyRelease(&widget, static_cast<Qt::Key>(code), modifiers);
}

// Indices are collected in ascending order, so tests compare against sorted vectors; an empty list
// gives an empty vector.
std::vector<int> selection(const OmList& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.items().ListCount(); ++i)
        if (list.items().Selected(i))
            out.push_back(i);
    return out;
}

// The names of the events a list raises, in order.
void recordEvents(OmList& list, std::vector<std::string>& log)
{
    // Each lambda holds a reference to log, so the vector must still exist whenever the list
    // raises a signal.
    QObject::connect(&list, &OmList::Click, [&log] { log.push_back("Click"); });
    QObject::connect(&list, &OmList::DblClick, [&log] { log.push_back("DblClick"); });
    QObject::connect(&list, &OmList::KeyDown,
        [&log](std::int16_t& code, std::int16_t&) { log.push_back("KeyDown " + std::to_string(code)); });
    QObject::connect(&list, &OmList::KeyUp,
        [&log](std::int16_t& code, std::int16_t&) { log.push_back("KeyUp " + std::to_string(code)); });
    QObject::connect(
        &list, &OmList::KeyPress, [&log](std::int16_t& ascii) { log.push_back("KeyPress " + std::to_string(ascii)); });
    QObject::connect(&list, &OmList::MouseDown, [&log](std::int16_t& button, std::int16_t&, float&, float&) {
        // The list numbers the left button 1 and the right button 2, as the click tests expect.
        log.push_back("MouseDown " + std::to_string(button));
    });
    QObject::connect(&list, &OmList::MouseUp, [&log](std::int16_t& button, std::int16_t&, float&, float&) {
        log.push_back("MouseUp " + std::to_string(button));
    });
    QObject::connect(&list, &OmList::MouseEnter, [&log] { log.push_back("MouseEnter"); });
    QObject::connect(&list, &OmList::MouseLeave, [&log] { log.push_back("MouseLeave"); });
}

TEST(OmListInput, ClickSelectionRules)
{
    auto list = makeList(20, 150, 10 * kPitch);
    std::vector<std::string> log;
    recordEvents(*list, log);

    // The click's hover move raises MouseEnter, and the press then selects row 0 on its own.
    click(*list, row(0));
    EXPECT_EQ(selection(*list), (std::vector<int> { 0 }));
    EXPECT_EQ(log, (std::vector<std::string> { "MouseEnter", "MouseDown 1", "MouseUp 1", "Click" }));

    // Ctrl adds and removes single items.
    click(*list, row(3), Qt::ControlModifier);
    EXPECT_EQ(selection(*list), (std::vector<int> { 0, 3 }));
    // Ctrl on an item that is already selected takes it out again and leaves item 3 alone.
    click(*list, row(0), Qt::ControlModifier);
    EXPECT_EQ(selection(*list), (std::vector<int> { 3 }));
    EXPECT_EQ(list->items().SelCount(), 1);
    // Puts item 0 back, so {0, 3} is selected and the focus is on 0, as the next check confirms.
    click(*list, row(0), Qt::ControlModifier);

    // Shift pressed while item 3 has the focus, then a click on item 7.
    EXPECT_EQ(list->items().focusIndex(), 0);
    // This Ctrl click leaves the focus on item 3; the Shift click then adds the range 3 to 7 to
    // the earlier item 0 instead of replacing it.
    click(*list, row(3), Qt::ControlModifier);
    // The Shift key press arrives as a key event before the click, the way a user's keyboard would
    // deliver it.
    QTest::keyPress(list.get(), Qt::Key_Shift, Qt::ShiftModifier);
    click(*list, row(7), Qt::ShiftModifier);
    EXPECT_EQ(selection(*list), (std::vector<int> { 0, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(list->items().SelCount(), 6);
    // ListIndex follows the end of the range that was clicked, not its start.
    EXPECT_EQ(list->items().ListIndex(), 7);

    // A plain click starts over; a click below the last item does nothing.
    click(*list, row(5));
    EXPECT_EQ(selection(*list), (std::vector<int> { 5 }));
    auto shortList = makeList(3, 150, 10 * kPitch);
    // In a three-item list, row 6 lies below the last item, so the press hits no item and nothing
    // is selected.
    click(*shortList, row(6));
    EXPECT_TRUE(selection(*shortList).empty());
}

TEST(OmListInput, RightButtonSelectsNothingAndClicksNothing)
{
    auto list = makeList(20, 150, 10 * kPitch);
    // This click happens before recording starts, so the log shows only the right click that
    // follows.
    click(*list, row(1));
    std::vector<std::string> log;
    recordEvents(*list, log);
    click(*list, row(4), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(selection(*list), (std::vector<int> { 1 }));
    // There is no MouseEnter, because the pointer already entered with the first click, and there
    // is no Click for the right button.
    EXPECT_EQ(log, (std::vector<std::string> { "MouseDown 2", "MouseUp 2" }));
}

TEST(OmListInput, DoubleClickOrder)
{
    auto list = makeList(20, 150, 10 * kPitch);
    std::vector<std::string> log;
    // The first click happens before recording, so the log covers only the second click and the
    // double click.
    click(*list, row(2));
    recordEvents(*list, log);
    click(*list, row(2));
    // Qt's double-click event stands in for the second press: it raises DblClick after the earlier
    // Click, with no extra MouseDown before it.
    send(*list, QEvent::MouseButtonDblClick, row(2));
    send(*list, QEvent::MouseButtonRelease, row(2));
    EXPECT_EQ(log, (std::vector<std::string> { "MouseDown 1", "MouseUp 1", "Click", "DblClick", "MouseUp 1" }));
}

TEST(OmListInput, DragSelectsTheRangeAndDragEnabledDoesNot)
{
    // The same press-and-drag from row 2 to row 5 runs once without and once with DragEnabled, so
    // only that flag differs between the two outcomes.
    for (const bool dragEnabled : { false, true }) {
        auto list = makeList(20, 150, 10 * kPitch);
        list->DragEnabled(dragEnabled);
        send(*list, QEvent::MouseMove, row(2), Qt::NoButton);
        send(*list, QEvent::MouseButtonPress, row(2));
        for (int r = 3; r <= 5; ++r)
            send(*list, QEvent::MouseMove, row(r));
        send(*list, QEvent::MouseButtonRelease, row(5));
        if (dragEnabled) {
            // With DragEnabled, moving with the button held leaves only the pressed item selected.
            EXPECT_EQ(selection(*list), (std::vector<int> { 2 }));
        } else {
            EXPECT_EQ(selection(*list), (std::vector<int> { 2, 3, 4, 5 }));
            EXPECT_EQ(list->items().SelCount(), 4);
            // Without it, the moves extend the selection, and ListIndex follows the pointer to row
            // 5.
            EXPECT_EQ(list->items().ListIndex(), 5);
        }
    }
}

TEST(OmListInput, SelectionDraggedBelowTheListScrollsIt)
{
    auto list = makeList(100, 150, 10 * kPitch);
    send(*list, QEvent::MouseMove, row(5), Qt::NoButton);
    send(*list, QEvent::MouseButtonPress, row(5));
    // A point 30 pixels below the list's bottom edge starts the timed scrolling.
    send(*list, QEvent::MouseMove, QPoint(20, 10 * kPitch + 30));
    // qWaitFor polls for up to 10 seconds until at least three rows have scrolled away.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->TopIndex() >= 3; }, 10000));
    send(*list, QEvent::MouseMove, row(9));  // back inside: the scrolling stops
    const int top = list->TopIndex();
    EXPECT_GE(top, 3);
    // No scroll step may arrive during the next 150 ms once the pointer is back inside.
    QTest::qWait(150);
    EXPECT_EQ(list->TopIndex(), top);
    send(*list, QEvent::MouseButtonRelease, row(9));
    std::vector<int> want;
    // The selection runs from the pressed item 5 to the item under row 9 of the scrolled view; for
    // example, with top 3 that is items 5 to 12.
    for (int i = 5; i <= top + 9; ++i)
        want.push_back(i);
    EXPECT_EQ(selection(*list), want);
    EXPECT_EQ(list->items().SelCount(), static_cast<int>(want.size()));
}

TEST(OmListInput, TrackPressPagesThenRepeatsUntilTheThumbPassesThePointer)
{
    // 100 items, 10 rows, 160 pixels: the 25-pixel thumb's top is about
    // 1.49 x the first row + 1.5, so it passes y = 80 once row 54 is on top.
    auto list = makeList(100, 150, 10 * kPitch);
    // A point 7 pixels in from the right edge of the 150-pixel-wide list lies on the scroll bar's
    // track, below the thumb.
    const QPoint track(150 - 7, 80);
    send(*list, QEvent::MouseMove, track, Qt::NoButton);
    send(*list, QEvent::MouseButtonPress, track);
    // The press pages by three rows at once, and the following 120 ms bring no repeat yet.
    EXPECT_EQ(list->TopIndex(), 3);
    QTest::qWait(120);
    EXPECT_EQ(list->TopIndex(), 3);
    // Once the thumb has passed the pointer, a few more repeat times change
    // nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->thumbTop() > 80; }, 10000));
    QTest::qWait(200);
    // The repeating stops at top row 54, the first position at which the thumb lies below y = 80.
    EXPECT_EQ(list->TopIndex(), 54);
    EXPECT_GT(list->thumbTop(), 80);
    send(*list, QEvent::MouseButtonRelease, track);

    // Above the thumb the track pages up, three rows at a time.
    const QPoint above(150 - 7, 5);
    send(*list, QEvent::MouseMove, above, Qt::NoButton);
    send(*list, QEvent::MouseButtonPress, above);
    send(*list, QEvent::MouseButtonRelease, above);
    // The single press above the thumb moves the top from 54 to 51.
    EXPECT_EQ(list->TopIndex(), 51);
}

TEST(OmListInput, ThumbDragFollowsThePointer)
{
    auto list = makeList(100, 150, 10 * kPitch);
    // x 144 and y 10 lie on the thumb while the list is scrolled to the top.
    const QPoint thumb(150 - 6, 10);
    send(*list, QEvent::MouseMove, thumb, Qt::NoButton);
    send(*list, QEvent::MouseButtonPress, thumb);
    send(*list, QEvent::MouseMove, QPoint(144, 60));
    // Polls for up to 10 seconds until the drag has moved the view at all.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->TopIndex() != 0; }, 10000));
    // 50 pixels of a 135-pixel travel over 100 items: 37 rows.
    EXPECT_EQ(list->TopIndex(), 37);
    EXPECT_EQ(list->thumbTop(), 50);
    send(*list, QEvent::MouseMove, QPoint(144, 10 * kPitch + 40));
    // Dragging far below the list stops at 90, the last top row for 100 items with 10 rows
    // showing.
    EXPECT_EQ(list->TopIndex(), 90);
    send(*list, QEvent::MouseButtonRelease, QPoint(144, 10 * kPitch + 40));
}

TEST(OmListInput, WheelScrollsThreeRowsOnlyOverTheList)
{
    auto list = makeList(100, 150, 10 * kPitch);
    // An angle delta of -120, one notch toward the user, scrolls down by three rows.
    QWheelEvent towardsUser(QPointF(20, 20), QPointF(list->mapToGlobal(QPoint(20, 20))), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.get(), &towardsUser);
    EXPECT_EQ(list->TopIndex(), 3);

    // A second shown widget 50 pixels below the list gives the cursor a place that is off the
    // list.
    QWidget other;
    other.setGeometry(list->geometry().translated(0, list->height() + 50));
    other.show();
    QCursor::setPos(other.mapToGlobal(QPoint(10, 10)));
    // The delta of -120 is passed shifted into the upper 16 bits. With the cursor over the other
    // widget, nothing scrolls.
    list->WM_MOUSEWHEEL_Process(-120 * 65536);
    EXPECT_EQ(list->TopIndex(), 3);
    QCursor::setPos(list->mapToGlobal(QPoint(10, 10)));
    // With the cursor back over the list, the same call scrolls down three rows, and the positive
    // delta on the next call scrolls back up.
    list->WM_MOUSEWHEEL_Process(-120 * 65536);
    EXPECT_EQ(list->TopIndex(), 6);
    list->WM_MOUSEWHEEL_Process(120 * 65536);
    EXPECT_EQ(list->TopIndex(), 3);
}

TEST(OmListInput, HoverEnterOnceUntilLeave)
{
    auto list = makeList(5, 150, 10 * kPitch);
    std::vector<std::string> log;
    recordEvents(*list, log);
    // Three moves inside the list raise only one MouseEnter.
    for (int r = 0; r < 3; ++r)
        send(*list, QEvent::MouseMove, row(r), Qt::NoButton);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(list.get(), &leave);
    // After the Leave event, the next move raises MouseEnter again.
    send(*list, QEvent::MouseMove, row(1), Qt::NoButton);
    EXPECT_EQ(log, (std::vector<std::string> { "MouseEnter", "MouseLeave", "MouseEnter" }));
}

TEST(OmListInput, Keys)
{
    auto empty = makeList(0, 150, 10 * kPitch);
    std::vector<std::string> log;
    recordEvents(*empty, log);
    // On an empty list, Page Down selects nothing but is still reported as KeyDown and KeyUp, with
    // no KeyPress.
    key(*empty, Qt::Key_PageDown);
    EXPECT_EQ(empty->items().SelCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string> { "KeyDown 34", "KeyUp 34" }));

    auto list = makeList(100, 150, 10 * kPitch);
    key(*list, Qt::Key_PageDown);
    // From no selection, Page Down selects the last visible row, 9, without scrolling.
    EXPECT_EQ(selection(*list), (std::vector<int> { 9 }));
    EXPECT_EQ(list->TopIndex(), 0);
    key(*list, Qt::Key_PageDown, Qt::ShiftModifier);
    // Shift with Page Down scrolls one page so that 9 becomes the top, and selects 9 through 18,
    // extending from the earlier item.
    EXPECT_EQ(list->TopIndex(), 9);
    EXPECT_EQ(list->items().SelCount(), 10);  // 9 to 18
    EXPECT_EQ(list->items().ListIndex(), 18);
    key(*list, Qt::Key_PageUp);
    // A plain Page Up from 18 comes back to the top visible row, 9, and drops the range.
    EXPECT_EQ(selection(*list), (std::vector<int> { 9 }));
    EXPECT_EQ(list->TopIndex(), 9);
    key(*list, Qt::Key_Down);
    key(*list, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selection(*list), (std::vector<int> { 10, 11 }));
    key(*list, Qt::Key_Home, Qt::ShiftModifier);
    // Shift with Home extends from 11 back to 0 and scrolls to the top.
    EXPECT_EQ(list->items().SelCount(), 12);  // 0 to 11
    EXPECT_EQ(list->TopIndex(), 0);
    key(*list, Qt::Key_End);
    EXPECT_EQ(selection(*list), (std::vector<int> { 99 }));
    // End selects the last item, 99, and scrolls so it is in the bottom row: 100 − 10 = 90.
    EXPECT_EQ(list->TopIndex(), 90);
    key(*list, Qt::Key_Down, Qt::ShiftModifier);
    // Shift with Down at the last item neither moves nor extends the selection.
    EXPECT_EQ(selection(*list), (std::vector<int> { 99 }));
    key(*list, Qt::Key_Up, Qt::ShiftModifier);
    key(*list, Qt::Key_Down);
    // Shift with Up and then a plain Down end on item 99 alone, because the plain key drops the
    // range.
    EXPECT_EQ(selection(*list), (std::vector<int> { 99 }));

    // Space shows the current item without touching the selection.
    list->items().ListCurrent(40);
    key(*list, Qt::Key_Space);
    // A top of 35 shows item 40 five rows down in the ten-row view.
    EXPECT_EQ(list->TopIndex(), 35);
    EXPECT_EQ(selection(*list), (std::vector<int> { 99 }));

    // While the button is held the keys only report themselves.
    log.clear();
    recordEvents(*list, log);
    send(*list, QEvent::MouseMove, row(2), Qt::NoButton);
    // With the top at 35, the press on row 2 selects item 37, and the button stays held.
    send(*list, QEvent::MouseButtonPress, row(2));
    // Clearing again drops the MouseEnter and MouseDown from the press, so only the keys are
    // logged.
    log.clear();
    QTest::keyPress(list.get(), Qt::Key_Home);
    QTest::keyPress(list.get(), Qt::Key_A);
    EXPECT_EQ(selection(*list), (std::vector<int> { 37 }));
    // A, without Shift, is reported as KeyDown 65 and then KeyPress 97; no KeyUp appears because
    // only presses were sent.
    EXPECT_EQ(log, (std::vector<std::string> { "KeyDown 36", "KeyDown 65", "KeyPress 97" }));
    send(*list, QEvent::MouseButtonRelease, row(2));
}

TEST(OmListInput, DroppedFilesReachTheOwner)
{
    // The list is empty, so the drop is handled whatever rows the list holds.
    auto list = makeList(0, 150, 10 * kPitch);
    QStringList dropped;
    QObject::connect(list.get(), &OmList::OLEDragDrop,
        [&](QStringList& data, std::int32_t&, std::int16_t&, std::int16_t&, float&, float& y) {
            dropped = data;
            // The y the handler receives is the drop point's y, 30, as a float.
            EXPECT_EQ(y, 30.0f);
        });
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(QStringLiteral("/music/Café/ä b.mp3")),
        QUrl::fromLocalFile(QStringLiteral("/music/x.ogg")) });
    QDragEnterEvent enter(QPoint(10, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.get(), &enter);
    // The list accepts a drag that carries file URLs when it enters.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.get(), &drop);
    // Each URL reaches the owner as a local path, with its non-ASCII characters and spaces
    // unchanged, in the order they were dropped.
    EXPECT_EQ(dropped, (QStringList { QStringLiteral("/music/Café/ä b.mp3"), QStringLiteral("/music/x.ogg") }));
}

}  // namespace
}  // namespace omx
