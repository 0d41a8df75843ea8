#include "OmListFixture.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace omx {
namespace {

using test::grabbed;
using test::kPitch;
using test::makeList;
using test::rgbOf;

constexpr QRgb kBack = 0xFF203040;
constexpr QRgb kThumbBorder = 0xFF00FF00;

// How many pixels of a colour a rectangle of the picture holds.
int countColour(const QImage& image, QRect area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

TEST(OmListDrawing, NothingButBackgroundUntilTheFirstItem)
{
    auto list = makeList(0, 120, 80);
    const QImage empty = grabbed(*list);
    EXPECT_EQ(countColour(empty, empty.rect(), kBack), 120 * 80);
    list->items().AddItem("first");
    EXPECT_LT(countColour(grabbed(*list), QRect(0, 0, 120, kPitch), kBack), 120 * kPitch);
}

TEST(OmListDrawing, ShortListHasNoScrollBarAndBarsReachTheRightEdge)
{
    auto list = makeList(10, 200, 20 * kPitch);
    EXPECT_EQ(list->layout().visibleRows, 20);
    list->items().Selected(0, true);
    const QImage image = grabbed(*list);
    EXPECT_FALSE(list->scrollBarShown());
    const int bandTop = 4;
    const int bandLeft = list->layout().bandLeft;
    EXPECT_EQ(image.pixel(bandLeft, bandTop), rgbOf(0x102030));
    EXPECT_EQ(image.pixel(199, bandTop), rgbOf(0xA0B0C0));
    EXPECT_EQ(image.pixel(bandLeft - 1, bandTop), kBack);
    // Nothing of a thumb anywhere in the right-hand column.
    EXPECT_EQ(countColour(image, QRect(188, 0, 12, 20 * kPitch), kThumbBorder), 0);
}

TEST(OmListDrawing, SelectionGradientEndsAtTheBandEdgesBesideTheScrollBar)
{
    for (const int width : { 60, 160, 333 }) {
        auto list = makeList(30, width, 10 * kPitch);
        list->items().Selected(2, true);
        const QImage image = grabbed(*list);
        const int bandTop = 2 * kPitch + 4;
        EXPECT_EQ(image.pixel(list->layout().bandLeft, bandTop), rgbOf(0x102030)) << width;
        EXPECT_EQ(image.pixel(width - 13, bandTop), rgbOf(0xA0B0C0)) << width;
        EXPECT_NE(image.pixel(width - 12, bandTop), rgbOf(0xA0B0C0)) << width;
    }
}

TEST(OmListDrawing, ThumbHeightAndTop)
{
    struct Case {
        int count, pitch, height, rows, thumbHeight;
    };
    for (const Case c : { Case { 100, 16, 160, 10, 25 }, Case { 40, 20, 400, 20, 199 } }) {
        auto list = makeList(c.count, 150, c.height, c.pitch);
        ASSERT_EQ(list->layout().visibleRows, c.rows);
        const QImage top = grabbed(*list);
        EXPECT_EQ(list->thumbHeight(), c.thumbHeight) << c.count;
        EXPECT_EQ(list->thumbTop(), 0);
        // The outline's top and bottom rows, the gradient inside, the
        // background below.
        EXPECT_EQ(top.pixel(140, 0), kThumbBorder);
        EXPECT_EQ(top.pixel(140, c.thumbHeight - 1), kThumbBorder);
        // Columns 1 and 10 of twelve from ThumbColor2 on the left to
        // ThumbColor1 on the right (the outline covers columns 0 and 11).
        EXPECT_EQ(top.pixel(139, 1), qRgb(240 / 11, 0, 240 - 240 / 11));
        EXPECT_EQ(top.pixel(148, 1), qRgb(2400 / 11, 0, 240 - 2400 / 11));
        EXPECT_EQ(top.pixel(140, c.thumbHeight), kBack);

        list->DisplayFrom(c.count - 1);
        const QImage bottom = grabbed(*list);
        EXPECT_EQ(list->TopIndex(), c.count - c.rows);
        EXPECT_EQ(list->thumbTop(), c.height - c.thumbHeight);
        EXPECT_EQ(bottom.pixel(140, c.height - 1), kThumbBorder);
        EXPECT_EQ(bottom.pixel(140, c.height - c.thumbHeight), kThumbBorder);
        EXPECT_EQ(bottom.pixel(140, c.height - c.thumbHeight - 1), kBack);
    }
}

TEST(OmListDrawing, CurrentItemInSelectedTextColourWithDottedFrame)
{
    // Without a scroll bar the frame reaches the right edge; with one it ends
    // where the bar's 12 columns begin.
    for (const int count : { 5, 30 }) {
        auto list = makeList(count, 200, 10 * kPitch);
        list->items().ListCurrent(1);
        const QImage image = grabbed(*list);
        const int left = list->layout().bandLeft;
        const int right = count == 5 ? 199 : 187;
        const int textTop = kPitch + 4;
        const int bottom = textTop + list->layout().rowHeight - 1;
        const QRect row(
            list->layout().textLeft, textTop + 1, right - list->layout().textLeft, list->layout().rowHeight - 2);
        EXPECT_GT(countColour(image, row, rgbOf(0x00FFFF)), 10);
        EXPECT_EQ(countColour(image, row, rgbOf(0xFFFF00)), 0);
        EXPECT_GT(countColour(image, QRect(0, 4, 200, 12), rgbOf(0xFFFF00)), 10);
        // Every other pixel of the outline, the corners where x + y is even.
        const QRgb frame = rgbOf(0xFF00FF);
        for (const QPoint corner :
            { QPoint(left, textTop), QPoint(right, textTop), QPoint(left, bottom), QPoint(right, bottom) }) {
            const bool dot = (corner.x() + corner.y()) % 2 == 0;
            EXPECT_EQ(image.pixel(corner) == frame, dot) << count << ": " << corner.x() << "," << corner.y();
        }
        for (int x = left + 1; x < right; ++x)
            ASSERT_EQ(image.pixel(x, textTop) == frame, (x + textTop) % 2 == 0) << count << ": " << x;
        EXPECT_EQ(countColour(image, QRect(0, 0, left, 160), frame), 0);
        EXPECT_EQ(countColour(image, QRect(right + 1, 0, 199 - right, 160), frame), 0);

        list->ShowSelectRect(false);
        list->DisplayList();
        EXPECT_EQ(countColour(grabbed(*list), list->rect(), frame), 0);
    }
}

TEST(OmListDrawing, NumbersPrefixTheTexts)
{
    auto numbered = makeList(0, 200, 3 * kPitch);
    numbered->items().AddItem("abc");
    numbered->ShowNumeric(true);
    numbered->DisplayList();
    auto spelled = makeList(0, 200, 3 * kPitch);
    spelled->items().AddItem("1. abc");
    EXPECT_EQ(grabbed(*numbered), grabbed(*spelled));
}

TEST(OmListDrawing, ItemImagesAndMissingImages)
{
    auto list = makeList(3, 200, 4 * kPitch);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    list->items().AddImage(red);
    list->items().ImageIndex(0, 0);
    list->items().ImageIndex(1, 5);  // names no picture: text only
    list->DisplayList();
    const QImage image = grabbed(*list);
    const int imageLeft = list->layout().imageLeft;
    EXPECT_EQ(countColour(image, QRect(imageLeft, 0, kPitch, kPitch), qRgb(255, 0, 0)), kPitch * kPitch);
    EXPECT_EQ(image.pixel(imageLeft - 1, 0), kBack);
    EXPECT_EQ(countColour(image, QRect(0, kPitch, 200, kPitch), qRgb(255, 0, 0)), 0);
    EXPECT_GT(countColour(image, QRect(0, kPitch, 200, kPitch), rgbOf(0xFFFF00)), 10);
}

TEST(OmListDrawing, ScrollingOperations)
{
    auto list = makeList(100, 150, 10 * kPitch);
    list->items().ListCurrent(0);
    list->HighlightCurrent();
    EXPECT_EQ(list->TopIndex(), 0);
    list->items().ListCurrent(99);
    list->HighlightCurrent();
    EXPECT_EQ(list->TopIndex(), 90);
    list->items().ListCurrent(50);
    list->HighlightCurrent();
    EXPECT_EQ(list->TopIndex(), 45);

    list->items().focusIndex(70);
    list->AdjustDisplayRange();
    EXPECT_EQ(list->TopIndex(), 61);
    list->items().focusIndex(10);
    list->AdjustDisplayRange();
    EXPECT_EQ(list->TopIndex(), 10);
    list->AdjustDisplayRange();
    EXPECT_EQ(list->TopIndex(), 10);

    list->DisplayFrom(-7);
    EXPECT_EQ(list->TopIndex(), 0);
    list->DisplayFrom(95);
    EXPECT_EQ(list->TopIndex(), 90);
    EXPECT_EQ(list->items().lastVisibleIndex(), 99);
}

TEST(OmListDrawing, RemovingItemsAtTheEndPullsTheViewBack)
{
    auto list = makeList(30, 150, 10 * kPitch);
    list->DisplayFrom(29);
    list->RedrawFlag(false);
    for (int i = 0; i < 25; ++i)
        list->items().RemoveItem(0);
    list->RedrawFlag(true);
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_FALSE(list->scrollBarShown());
    // The thumb was measured for 30 items; five rows without a bar remain.
    list->Refresh();
    EXPECT_EQ(list->items().lastVisibleIndex(), 4);
}

TEST(OmListDrawing, ColourChangesTakeEffect)
{
    auto list = makeList(20, 150, 10 * kPitch);
    list->items().Selected(0, true);
    list->SelColor1(0x00FF00);
    list->ThumbColor1(0xFFFFFF);
    list->ThumbColor2(0xFFFFFF);
    list->DisplayList();
    QImage image = grabbed(*list);
    EXPECT_EQ(image.pixel(list->layout().bandLeft, 4), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(139, 1), qRgb(255, 255, 255));
    list->BackColor(0x000080);
    image = grabbed(*list);
    EXPECT_EQ(image.pixel(0, 159), qRgb(0, 0, 0x80));
    // An unknown system colour counts as white.
    list->SelColor2(0x800000FFu);
    list->DisplayList();
    EXPECT_EQ(grabbed(*list).pixel(150 - 13, 4), qRgb(255, 255, 255));
}

// A hidden list (a closed frame's, or the playlist before its window shows)
// draws nothing while it changes; grabbed while hidden, or shown, it draws
// what a list that stayed shown through the same changes draws.
TEST(OmListDrawing, ChangesWhileHiddenAreDrawnWhenShownOrGrabbed)
{
    struct Case {
        const char* what;
        std::function<void(OmList&)> change;
    };
    const Case cases[] = {
        { "rows added past the view",
            [](OmList& list) {
                for (int i = 0; i < 12; ++i)
                    list.items().AddItem("more");
            } },
        { "selection and current row",
            [](OmList& list) {
                list.items().Selected(2, true);
                list.items().ListCurrent(4);
                list.DisplayMarkedRows();
            } },
        { "back and thumb colours",
            [](OmList& list) {
                list.BackColor(0x000080);
                list.ThumbColor1(0xFFFFFF);
            } },
        { "resized", [](OmList& list) { list.resize(150, 5 * kPitch); } },
        { "scrolled", [](OmList& list) { list.DisplayFrom(7); } },
        { "cleared", [](OmList& list) { list.items().Clear(); } },
    };
    for (const Case& c : cases) {
        auto shown = makeList(12, 160, 8 * kPitch);
        auto hidden = makeList(12, 160, 8 * kPitch);
        hidden->hide();
        c.change(*shown);
        c.change(*hidden);
        const QImage expected = grabbed(*shown);
        EXPECT_TRUE(grabbed(*hidden) == expected) << c.what;
        hidden->show();
        EXPECT_TRUE(grabbed(*hidden) == expected) << c.what;
        EXPECT_EQ(hidden->items().firstVisibleIndex(), shown->items().firstVisibleIndex()) << c.what;
    }
}

TEST(OmListDrawing, StoredPropertiesAndDefaults)
{
    OmList list;
    EXPECT_EQ(list.BackColor(), 0x606060u);
    EXPECT_EQ(list.SelColor2(), 0xE0E0E0u);
    EXPECT_EQ(list.ThumbColor2(), 0x909090u);
    EXPECT_TRUE(list.ShowNumeric());
    EXPECT_TRUE(list.items().Sorted());
    EXPECT_EQ(list.items().ListIndex(), 0);
    EXPECT_EQ(list.items().ListCurrent(), -1);
    list.readProperties({ { QStringLiteral("BackColor"), QStringLiteral("&H102030&") },
        { QStringLiteral("SelColor1"), QStringLiteral("0xABCDEF") },
        { QStringLiteral("Sorted"), QStringLiteral("False") }, { QStringLiteral("ListCurrent"), 4 } });
    EXPECT_EQ(list.BackColor(), 0x102030u);
    EXPECT_EQ(list.SelColor1(), 0xABCDEFu);
    EXPECT_FALSE(list.items().Sorted());
    EXPECT_EQ(list.items().ListCurrent(), 4);
}

// A colour change of the selected text and the focus frame patches only the
// rows drawn in them, and those pixels match a whole repaint: with images
// (rows 16 apart, text 4 lower) and without, scrolled so a marked row sits
// at the top and one below the shown range.
TEST(OmListDrawing, MarkedRowsRepaintMatchesAWholeRepaint)
{
    for (const int imageSize : { 0, kPitch }) {
        auto list = makeList(30, 160, 6 * kPitch, imageSize);
        list->items().Selected(3, true);
        list->items().Selected(5, true);
        list->items().Selected(20, true);
        list->items().ListCurrent(4);
        list->DisplayFrom(3);
        const QImage before = grabbed(*list);
        list->FocusRectColor(0x89EE11);
        list->SelTextColor(0x89EE11);
        list->DisplayMarkedRows();
        const QImage patched = grabbed(*list);
        list->DisplayList();
        EXPECT_EQ(patched, grabbed(*list)) << "image size " << imageSize;
        EXPECT_NE(patched, before);
    }
}

// The pulse goes through the same colours over and over, and the rows it
// recolours are kept for each colour the first time: a change of anything
// else the marked rows show makes the next pulse draw them anew, whether or
// not the change repainted the list itself.
TEST(OmListDrawing, PulsedRowsFollowEveryChangeOfWhatTheyShow)
{
    struct Case {
        const char* what;
        std::function<void(OmList&)> change;
    };
    const Case cases[] = {
        { "numbers switched on", [](OmList& list) { list.ShowNumeric(true); } },
        { "selection colour", [](OmList& list) { list.SelColor1(0x00FF00); } },
        { "current row moved", [](OmList& list) { list.items().ListCurrent(5); } },
        { "a marked row's text",
            [](OmList& list) {
                list.RedrawFlag(false);
                list.items().RemoveItem(4);
                list.items().AddItem("Renamed", "/music/renamed", 4);
            } },
        { "bold font",
            [](OmList& list) {
                QFont bold = list.font();
                bold.setBold(true);
                list.ListFont(bold);
            } },
    };
    const auto pulse = [](OmList& list, std::uint32_t colour) {
        list.FocusRectColor(colour);
        list.SelTextColor(colour);
        list.DisplayMarkedRows();
    };
    for (const Case& c : cases) {
        // Without images: rows that overlap are repainted whole.
        auto list = makeList(12, 160, 8 * kPitch, 0);
        list->items().Selected(2, true);
        list->items().ListCurrent(4);
        list->DisplayList();
        for (const std::uint32_t colour : { 0x89EE11u, 0x1188EEu, 0x89EE11u })
            pulse(*list, colour);
        c.change(*list);
        pulse(*list, 0x1188EE);
        const QImage pulsed = grabbed(*list);
        list->DisplayList();
        const QImage whole = grabbed(*list);
        const int pitch = list->layout().rowPitch;
        for (const int row : { 2, list->items().ListCurrent() }) {
            const QRect area(0, row * pitch, list->width(), pitch);
            EXPECT_EQ(pulsed.copy(area), whole.copy(area)) << c.what << ", row " << row;
        }
    }
}

// The pulse changes the marked colours 33 times a second, shown or idle: a
// list that shows no marked row, or no row at all, repaints nothing for it.
TEST(OmListDrawing, MarkedRowsRepaintNothingWhereNoRowIsMarked)
{
    struct Painted : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    };
    for (const int items : { 0, 12 }) {
        auto list = makeList(items, 160, 6 * kPitch);
        // Repaints reach the window on a short timer of the toolkit's.
        QTest::qWait(50);
        Painted painted;
        list->installEventFilter(&painted);
        QTest::qWait(50);
        EXPECT_EQ(painted.count, 0) << items << " items, before";
        list->FocusRectColor(0x89EE11);
        list->SelTextColor(0x89EE11);
        list->DisplayMarkedRows();
        QTest::qWait(50);
        EXPECT_EQ(painted.count, 0) << items << " items";
    }
}

}  // namespace
}  // namespace omx
