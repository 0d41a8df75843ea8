/*
 * Checks the menu's painting pixel by pixel: first the banded gradient helper on its own, then
 * popups grabbed through MenuFixture. Each colour slot is set to a different value, so a pixel's
 * colour tells which part painted it. Item sizes are read back with MenuItemHeight and
 * MenuItemWidth after a popup has been shown and compared with the grabbed image's size. Text is
 * matched within a tolerance because it is smoothed, while backgrounds, gradient ends and marks
 * must match exactly. Selection comes from key presses or mouse events sent while the popup is
 * open, before the grab.
 */
#include "BandedGradient.h"
#include "MenuFixture.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>
#include <set>

using namespace omx;
using omx::test::MenuFixture;

namespace {

// The twelve colours all differ from one another, so any exact match below identifies a single
// slot.
const QColor bkText(10, 20, 30);
const QColor txtColor(250, 250, 0);
const QColor cDisabled1(255, 0, 0);
const QColor cDisabled2(0, 255, 0);
const QColor selGrad1(200, 100, 0);
const QColor selGrad2(0, 100, 200);
const QColor selText(255, 255, 255);
const QColor headGrad1(100, 0, 100);
const QColor headGrad2(0, 0, 50);
const QColor headText(0, 255, 255);
const QColor cSep1(40, 40, 40);
const QColor cSep2(120, 0, 0);

// Every test built on this fixture starts with these colours set on m_menu; a test that creates
// its own OmPopupMenu does not get them.
class MenuDrawing : public MenuFixture {
protected:
    MenuDrawing()
    {
        m_menu.SetColors(bkText, txtColor, cDisabled1, cDisabled2, selGrad1, selGrad2, selText, headGrad1, headGrad2,
            headText, cSep1, cSep2);
    }
};

// A picture whose every pixel differs, so a tile's offset shows in each one.
QImage numberedPicture()
{
    // It is 7 by 5 so the tile period differs in each direction. Red reaches 30 × 6 = 180 and
    // green 50 × 4 = 200, both inside 0..255, and blue is fixed, so no two pixels match.
    QImage picture(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(30 * x, 50 * y, 100));
    }
    return picture;
}

// Text is smoothed, so its pixels are only close to its colour; backgrounds
// and marks are checked exactly.
bool contains(const QImage& image, const QRect& wanted, const QColor& colour, int tolerance = 0)
{
    // The search is clipped to the image, so an area running past the edge is searched only where
    // it exists, and an area wholly outside yields false.
    const QRect area = wanted & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel is compared on its own, so a tolerance of 40 allows up to 40 off in
            // red, green and blue at once.
            if (std::abs(pixel.red() - colour.red()) <= tolerance
                && std::abs(pixel.green() - colour.green()) <= tolerance
                && std::abs(pixel.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

constexpr int textTolerance = 40;

QImage part(const QImage& image, const QRect& area)
{
    return image.copy(area);
}

}  // namespace

TEST(BandedGradient, BandsOfThreeFromTheEndColourRoundedHalfToEven)
{
    QImage image(100, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The start colour comes first and the end colour second. The end colour lands at the right
    // for Horizontal and, in the next test, at the bottom for Vertical.
    fillBandedGradient(painter, image.rect(), QColor(50, 0, 200), QColor(0, 0, 0), Qt::Horizontal);
    painter.end();
    // Bands of 3 from the right: the first two have the end colour, then
    // 50 x 3/100 = 1.5 -> 2, 50 x 6/100 = 3, 50 x 9/100 = 4.5 -> 4, 6, 7.5 -> 8.
    const std::pair<int, int> columnsAndRed[] = { { 99, 0 }, { 97, 0 }, { 96, 0 }, { 94, 0 }, { 93, 2 }, { 91, 2 },
        { 90, 3 }, { 87, 4 }, { 84, 6 }, { 81, 8 } };
    // Band k, counted from 0 at the right, takes (k − 1) × 3/100 of the way back toward the start
    // colour, and bands 0 and 1 both have the end colour. For example, column 81 is 18 from the
    // right edge, which is band 6: 5 × 3 = 15, and 50 × 15/100 = 7.5, which rounds to 8.
    for (const auto& [column, red] : columnsAndRed)
        EXPECT_EQ(image.pixelColor(column, 1).red(), red) << "column " << column;
    // The last band is cut at the left edge, short of the start colour:
    // column 0 lies in band 33, coloured with 96/100 of the way.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(48, 0, 192));
}

TEST(BandedGradient, WideAndVerticalFills)
{
    QImage image(1020, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    fillBandedGradient(painter, QRect(0, 0, 1020, 6), QColor(255, 255, 255), QColor(0, 0, 0), Qt::Horizontal);
    // This fill starts at row 6, so rows 6..19 are its 14 rows: row 19 is band 0, row 14 band 1
    // and row 13 band 2.
    fillBandedGradient(painter, QRect(0, 6, 10, 14), QColor(255, 0, 0), QColor(0, 0, 255), Qt::Vertical);
    fillBandedGradient(painter, QRect(20, 6, 0, 6), QColor(255, 0, 0), QColor(0, 0, 255), Qt::Horizontal);
    painter.end();
    // 1020 / 255 = 4-pixel bands: 1012..1019 black, 1011 the next step.
    EXPECT_EQ(image.pixelColor(1012, 0), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(1011, 0), QColor(1, 1, 1));
    // Column 1008 is still in the same 4-pixel band as 1011.
    EXPECT_EQ(image.pixelColor(1008, 0), QColor(1, 1, 1));
    // Vertical, 14 high: two bands of the end colour from the bottom, then
    // 255 x 3/14 = 54.6 -> 55, ..., and the top two rows 255 x 9/14 -> 164.
    EXPECT_EQ(image.pixelColor(5, 19), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, 14), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(5, 13).red(), 55);
    EXPECT_EQ(image.pixelColor(5, 6).red(), 164);
    // An empty rectangle paints nothing.
    EXPECT_EQ(image.pixelColor(20, 8), QColor(Qt::white));
}

TEST_F(MenuDrawing, DefaultFontGivesItems18HeadersAnd13Separators2)
{
    OmPopupMenu menu;
    menu.hWndOwner(&m_owner);
    menu.AddItem("Item");
    menu.AddItem("-");
    menu.AddItem("-Header");
    QSize shown;
    // This runs once ShowPopup's loop has the popup open, and the size is read before Escape
    // closes it, because popup() is null afterwards.
    QTimer::singleShot(0, [&] {
        shown = popup()->size();
        QTest::keyClick(popup(), Qt::Key_Escape);
    });
    EXPECT_EQ(menu.ShowPopup(100, 100), 0);
    // Heights are read after showing, when the items have been measured with the font; before
    // that, MenuItems reports 3 for a separator and 10 for a header.
    EXPECT_EQ(menu.MenuItemHeight(1), 18);
    EXPECT_EQ(menu.MenuItemHeight(2), 2);
    EXPECT_EQ(menu.MenuItemHeight(3), 13);
    // 18 + 2 + 13 = 33, so the popup adds nothing above or below its items.
    EXPECT_EQ(shown.height(), 33);
}

TEST_F(MenuDrawing, AllItemsOfAMenuShareTheWidthOfLongestCaptionAndShortcut)
{
    // The widest caption and the only shortcut belong to different items, and the expected width
    // adds both, so the two widths are taken separately across the whole menu.
    m_menu.AddItem("Copy#Ctrl+C");
    m_menu.AddItem("Edit lyrics");
    m_menu.AddItem("-");
    const QImage image = grabMenu();

    // 8 points at 96 pixels per inch.
    QFont font(QStringLiteral("DejaVu Sans"));
    // 8 × 96 / 72 ≈ 10.7, which rounds to 11 pixels.
    font.setPixelSize(11);
    const QFontMetrics fm(font);
    // Beyond the two text advances, each item asks for 18 more pixels; the 12-pixel check-mark
    // room is not part of MenuItemWidth.
    const int expected = 18 + fm.horizontalAdvance("Edit lyrics") + fm.horizontalAdvance("Ctrl+C");
    EXPECT_EQ(m_menu.MenuItemWidth(1), expected);
    EXPECT_EQ(m_menu.MenuItemWidth(2), expected);
    EXPECT_EQ(m_menu.MenuItemWidth(3), 30) << "separators ask for little and get the menu's width";
    // The popup adds a check mark's room, 12 pixels, as the desktop's menus do.
    EXPECT_EQ(image.width(), expected + 12);
    // The shortcut stands right-aligned 6 pixels from the edge, in the text colour.
    const QRect shortcutStart(expected + 12 - 6 - fm.horizontalAdvance("Ctrl+C"), 0, 4, 18);
    EXPECT_TRUE(contains(image, shortcutStart, txtColor, textTolerance));
    EXPECT_FALSE(contains(image, shortcutStart.translated(-4, 0), txtColor, textTolerance));
    EXPECT_FALSE(contains(image, QRect(expected + 12 - 6, 0, 6, 18), txtColor, textTolerance));
}

TEST_F(MenuDrawing, GradientsEndInTheirSecondColours)
{
    m_menu.AddItem("Selected");
    m_menu.AddItem("-");
    m_menu.AddItem("-Header");
    // One Down selects the first item, so rows 0..17 are drawn selected.
    const QImage image = grabMenu([] { QTest::keyClick(popup(), Qt::Key_Down); });
    const int right = image.width() - 1;

    // Selected item: the dotted frame on its edges, the gradient inside.
    EXPECT_EQ(image.pixelColor(right - 1, 9), selGrad2);
    EXPECT_EQ(image.pixelColor(right - 2, 9), selGrad2);
    EXPECT_NE(image.pixelColor(1, 9), selGrad2);
    EXPECT_GT(image.pixelColor(1, 9).red(), 150) << "the left side comes close to selGrad1";
    // The top row holds both the selected-text colour and a gradient colour, so the frame along it
    // is dotted rather than solid.
    EXPECT_TRUE(contains(image, QRect(0, 0, right + 1, 1), selText));
    EXPECT_TRUE(contains(image, QRect(0, 0, right + 1, 1), image.pixelColor(right - 2, 1)));
    EXPECT_TRUE(contains(image, QRect(right, 0, 1, 18), selText));
    // Separator (2 high): horizontal gradient.
    EXPECT_EQ(image.pixelColor(right, 18), cSep2);
    EXPECT_EQ(image.pixelColor(right, 19), cSep2);
    EXPECT_NE(image.pixelColor(0, 18), cSep2);
    // Header (13 high): vertical gradient, centred text.
    EXPECT_EQ(image.pixelColor(0, 32), headGrad2);
    EXPECT_NE(image.pixelColor(0, 20), headGrad2);
    EXPECT_TRUE(contains(image, QRect(0, 20, right + 1, 13), headText, textTolerance));
}

TEST_F(MenuDrawing, PictureTilesRunOnAcrossItemsAndGiveWayToTheSelection)
{
    const QImage picture = numberedPicture();
    m_menu.BackgroundPicture(QPixmap::fromImage(picture));
    for (const char* caption : { "One", "Two", "Three" })
        m_menu.AddItem(caption);
    // Left of the text (which starts 16 pixels in) only the picture shows.
    const QRect beforeText(0, 0, 14, 54);

    // Item 2 starts at row 18, where 18 % 5 = 3, so this loop shows that the tiles run on from the
    // popup's top rather than restarting in each item.
    const QImage plain = grabMenu();
    for (int y = beforeText.top(); y <= beforeText.bottom(); ++y) {
        for (int x = beforeText.left(); x <= beforeText.right(); ++x)
            ASSERT_EQ(plain.pixelColor(x, y), picture.pixelColor(x % 7, y % 5)) << x << "," << y;
    }

    // Two Downs select the second item, which covers rows 18..35.
    const QImage selected = grabMenu([] {
        QTest::keyClick(popup(), Qt::Key_Down);
        QTest::keyClick(popup(), Qt::Key_Down);
    });
    // The first and third items must be left exactly as they were drawn without a selection.
    EXPECT_EQ(part(selected, QRect(0, 0, 14, 18)), part(plain, QRect(0, 0, 14, 18)));
    EXPECT_EQ(part(selected, QRect(0, 36, 14, 18)), part(plain, QRect(0, 36, 14, 18)));
    // The second item's gradient is the same in every row, unlike the picture.
    for (int x = 1; x < 14; ++x)
        EXPECT_EQ(selected.pixelColor(x, 20), selected.pixelColor(x, 33)) << x;
    // Rows 20 and 33 differ by 13, which would give them picture rows 0 and 3, so equal pixels
    // there show that the gradient fully covers the picture. The column width − 2 is just inside
    // the frame.
    EXPECT_EQ(selected.pixelColor(selected.width() - 2, 27), selGrad2);
}

TEST_F(MenuDrawing, DisabledItemsAreEngravedAndShowTheSelectionOnlyFromTheKeys)
{
    m_menu.AddItem("Enabled");
    // A fifth argument of false adds the item disabled; the fourth argument is the checked flag.
    m_menu.AddItem("IIII Disabled", 0, "", false, false);
    const QRect disabledRow(0, 18, 100, 18);

    const QImage plain = grabMenu();
    // Both disabled colours appear and the normal text colour does not, so the caption is drawn in
    // the two disabled colours instead of the text colour.
    EXPECT_TRUE(contains(plain, disabledRow, cDisabled1, textTolerance));
    EXPECT_TRUE(contains(plain, disabledRow, cDisabled2, textTolerance));
    EXPECT_FALSE(contains(plain, disabledRow, txtColor, textTolerance));
    // The background just inside the right edge stays bkText, which means nothing is selected.
    EXPECT_EQ(plain.pixelColor(plain.width() - 2, 27), bkText);

    QImage underMouse;
    // It starts at −1 so that a result of 0 is known to come from ShowPopup.
    std::int32_t chosen = -1;
    QTimer::singleShot(0, [&] {
        // The mouse moves onto the middle of the disabled row and clicks there; this neither
        // selects nor chooses the item, so the grab matches the plain one.
        sendMouse(QEvent::MouseMove, QPoint(30, 27));
        clickAt(QPoint(30, 27));
        underMouse = popup()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QTest::keyClick(popup(), Qt::Key_Escape);
    });
    chosen = m_menu.ShowPopup(100, 100);
    EXPECT_EQ(chosen, 0) << "a disabled item cannot be chosen";
    EXPECT_EQ(part(underMouse, disabledRow), part(plain, disabledRow));

    // Keys, unlike the mouse, stop on the disabled item and draw the selection behind its disabled
    // caption.
    const QImage fromKeys = grabMenu([] {
        QTest::keyClick(popup(), Qt::Key_Down);
        QTest::keyClick(popup(), Qt::Key_Down);
    });
    EXPECT_EQ(fromKeys.pixelColor(fromKeys.width() - 2, 27), selGrad2);
    EXPECT_TRUE(contains(fromKeys, disabledRow, cDisabled2, textTolerance));
}

TEST_F(MenuDrawing, CheckAndRadioMarksSitInTheSquareAtTheLeft)
{
    m_menu.AddItem("Plain");
    m_menu.AddItem("Checked", 0, "", true);
    const std::int32_t radio = m_menu.AddItem("Radio");
    m_menu.RadioCheck(radio, true);
    const QImage image = grabMenu();

    // This collects the exact text-colour pixels in the 15 columns left of the caption for one
    // 18-row item; unlike smoothed text, marks must match exactly.
    const auto markPixels = [&](int row) {
        std::set<std::pair<int, int>> pixels;
        // Columns left of the caption, which starts 16 pixels in.
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 15; ++x) {
                if (image.pixelColor(x, 18 * row + y) == txtColor)
                    pixels.insert({ x, y });
            }
        }
        return pixels;
    };
    // A plain item shows no mark, and each marked item shows at least 15 pixels; the check mark
    // and the radio mark must also differ.
    EXPECT_TRUE(markPixels(0).empty());
    EXPECT_GE(markPixels(1).size(), 15u);
    EXPECT_GE(markPixels(2).size(), 15u);
    EXPECT_NE(markPixels(1), markPixels(2));
}

TEST_F(MenuDrawing, OwnerDrawnItemsAreMeasuredAndDrawnByTheHandler)
{
    const std::int32_t own = m_menu.AddItem("Own");
    const std::int32_t helped = m_menu.AddItem("Helped");
    m_menu.OwnerDraw(own, true);
    m_menu.OwnerDraw(helped, true);
    // Only the owner-drawn "Own" item gets a height; "Helped" keeps the default 18, which gives 30
    // + 18 = 48 rows.
    QObject::connect(&m_menu, &OmPopupMenu::MeasureItem, [&](std::int32_t index, std::int32_t&, std::int32_t& height) {
        if (index == own)
            height = 30;
    });
    // The handler paints "Own" itself and sets doDefault for "Helped", which then gets the normal
    // background and caption, as the last two checks show.
    QObject::connect(&m_menu, &OmPopupMenu::DrawItem,
        [&](QPainter* hdc, std::int32_t index, int& left, int& top, int& right, int& bottom, bool, bool, bool,
            bool& doDefault) {
            if (index == own)
                hdc->fillRect(QRect(left, top, right - left, bottom - top), Qt::magenta);
            else
                doDefault = true;
        });
    const QImage image = grabMenu();

    EXPECT_EQ(m_menu.MenuItemHeight(own), 30);
    EXPECT_EQ(image.height(), 48);
    for (int y = 0; y < 30; ++y)
        ASSERT_EQ(image.pixelColor(5, y), QColor(Qt::magenta)) << y;
    EXPECT_EQ(image.pixelColor(image.width() - 2, 30), bkText);
    EXPECT_TRUE(contains(image, QRect(0, 30, image.width(), 18), txtColor, textTolerance));
}
