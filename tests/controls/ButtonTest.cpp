/*
 * Drives an OmButton inside a test Host window with simulated presses, moves and releases, then
 * checks two things: the pixel colour the host reads back, and the ordered log of MouseDown,
 * MouseUp and Click names. The fixture gives the button three stacked bands and an all-black mask
 * with white as the mask colour, so its whole 20×10 area is opaque. Reading kInside therefore
 * tells the normal, pressed and disabled bands apart. Later tests swap the mask or the mask colour
 * to check the cut-out shape. Two fixture-less tests cover stored properties and how MousePointer
 * chooses a cursor.
 */
#include "OmButton.h"
#include "PictureControlFixture.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace omx;
using omx::test::Host;

// The three band colours differ, so one pixel read tells which band is drawn; kWhite and kBlack
// serve only as mask picture and mask colour values.
constexpr QRgb kNormal = 0xFF0000;
constexpr QRgb kPressed = 0x00FF00;
constexpr QRgb kDisabled = 0x0000FF;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;

// A 20 × 10 button at (10, 10) of its window, opaque everywhere.
class ButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The mask colour is set before the mask picture, so the all-black mask below has no pixel
        // in the mask colour and leaves the button opaque everywhere.
        button.MaskColor(kWhite);
        // The picture is 20 wide and holds three bands of height 10, but the button is expected to
        // be 20×10, so only one band shows at a time.
        button.Picture(test::stackedBands(20, 10, { kNormal, kPressed, kDisabled }));
        button.MaskPicture(test::solidPicture(QSize(20, 10), kBlack));
        button.move(10, 10);
        button.show();
        // The recorder appends event names to log, and the Click connection below appends after
        // it, so the log shows Click after MouseUp.
        test::recordMouseEvents(button, log);
        QObject::connect(&button, &OmButton::Click, [this] { log.emplace_back("Click"); });
    }

    // Both points are window coordinates; kInside is (5, 5) of the button, and kOutside lies
    // beyond its window area of 10 … 29 × 10 … 19.
    static constexpr QPoint kInside { 15, 15 };
    static constexpr QPoint kOutside { 60, 60 };

    Host host;
    // Declared after host so the host's widget exists when it becomes the button's parent.
    OmButton button { &host.widget() };
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ButtonTest, PressShowsPressedBandAndReleaseInsideRaisesMouseUpThenClick)
{
    // The size comes from the mask picture, which matches one band's height.
    EXPECT_EQ(button.size(), QSize(20, 10));
    EXPECT_EQ(host.pixel(kInside), kNormal);
    host.press(kInside);
    EXPECT_EQ(host.pixel(kInside), kPressed);
    host.release(kInside);
    EXPECT_EQ(host.pixel(kInside), kNormal);
    EXPECT_EQ(log, (Log { "MouseDown", "MouseUp", "Click" }));
}

TEST_F(ButtonTest, LeavingAndComingBackWhileHeldSwitchesBetweenPressedAndNormal)
{
    host.press(kInside);
    host.move(kOutside);
    EXPECT_EQ(host.pixel(kInside), kNormal);
    host.move(kInside);
    EXPECT_EQ(host.pixel(kInside), kPressed);
    host.release(kInside);
    // A release inside still clicks after the pointer left and came back while held.
    EXPECT_EQ(log, (Log { "MouseDown", "MouseUp", "Click" }));
}

TEST_F(ButtonTest, ReleaseOutsideAfterDraggingOutRaisesMouseUpButNoClick)
{
    host.press(kInside);
    host.move(kOutside);
    host.release(kOutside);
    // The release outside restores the normal band but drops the Click.
    EXPECT_EQ(host.pixel(kInside), kNormal);
    EXPECT_EQ(log, (Log { "MouseDown", "MouseUp" }));
}

TEST_F(ButtonTest, ReleaseOnTheFarEdgeStillClicks)
{
    // The button covers window pixels 10 … 29 × 10 … 19; its inside reaches
    // one past the last pixel, to x = 20 and y = 10 of the button.
    const std::vector<std::tuple<QPoint, bool>> cases {
        { { 30, 20 }, true },
        { { 10, 10 }, true },
        { { 31, 15 }, false },
        { { 15, 21 }, false },
        { { 9, 15 }, false },
    };
    for (const auto& [release, clicks] : cases) {
        // Each case starts from an empty log and a fresh press inside, so the cases do not affect
        // each other.
        log.clear();
        host.press(kInside);
        host.release(release);
        const Log expected = clicks ? Log { "MouseDown", "MouseUp", "Click" } : Log { "MouseDown", "MouseUp" };
        EXPECT_EQ(log, expected) << release.x() << "," << release.y();
    }
}

TEST_F(ButtonTest, OtherButtonsRaiseTheirEventsWithoutPressedLookOrClick)
{
    std::vector<std::tuple<std::int16_t, std::int16_t, float, float>> downs;
    QObject::connect(&button, &OmButton::MouseDown,
        [&downs](std::int16_t b, std::int16_t s, float x, float y) { downs.emplace_back(b, s, x, y); });
    // Window point (13, 14) is (3, 4) of the button; the expected tuple holds 2 for the right
    // button, 3 for Shift with Control, and button coordinates 3.0 and 4.0.
    host.press({ 13, 14 }, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(host.pixel(kInside), kNormal);
    host.release({ 13, 14 }, Qt::RightButton);
    // A right press is expected to raise MouseDown and MouseUp but never Click, and never to show
    // the pressed band.
    EXPECT_EQ(log, (Log { "MouseDown", "MouseUp" }));
    ASSERT_EQ(downs.size(), 1U);
    EXPECT_EQ(downs[0], std::make_tuple(std::int16_t { 2 }, std::int16_t { 3 }, 3.0F, 4.0F));
}

TEST_F(ButtonTest, HoverRaisesMouseMoveWithoutPressedLook)
{
    std::vector<std::string> moves;
    // A second recorder collects into moves; two hover moves with no button held must give exactly
    // two MouseMove entries.
    test::recordMouseEvents(button, moves, true);
    host.move({ 12, 12 });
    host.move(kInside);
    EXPECT_EQ(moves, (Log { "MouseMove", "MouseMove" }));
    EXPECT_EQ(host.pixel(kInside), kNormal);
}

TEST_F(ButtonTest, DisabledButtonShowsDisabledBandAndTakesNoInput)
{
    button.Enabled(false);
    EXPECT_FALSE(button.Enabled());
    EXPECT_EQ(host.pixel(kInside), kDisabled);
    host.press(kInside);
    host.release(kInside);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(host.pixel(kInside), kDisabled);
    // Refresh must repaint the disabled band, not fall back to the normal one.
    button.Refresh();
    EXPECT_EQ(host.pixel(kInside), kDisabled);

    button.Enabled(true);
    EXPECT_EQ(host.pixel(kInside), kNormal);
}

TEST_F(ButtonTest, BandIsDrawnAtItsOwnSizeNotStretched)
{
    // A 40×20 mask grows the button to 40×20 while the band stays 20×10: window pixel (29, 19) is
    // the band's last pixel, and (30, 20) is inside the button but past the band, so the host
    // colour shows there.
    button.MaskPicture(test::solidPicture(QSize(40, 20), kBlack));
    EXPECT_EQ(button.size(), QSize(40, 20));
    EXPECT_EQ(host.pixel({ 29, 19 }), kNormal);
    EXPECT_EQ(host.pixel({ 30, 20 }), Host::kColour);
}

// A one-bit mask as the skin's: left half black, right half white.
QImage halfMask()
{
    // Starts all white, blacks out the left 10 columns, then converts to a one-bit image.
    QImage mask = test::solidPicture(QSize(20, 10), kWhite);
    QPainter(&mask).fillRect(0, 0, 10, 10, Qt::black);
    return mask.convertToFormat(QImage::Format_Mono);
}

TEST_F(ButtonTest, MaskColourPixelsNeitherShowNorTakeInput)
{
    // White is the mask colour from SetUp, so the right half cut out here is button x 10 … 19,
    // window x 20 … 29, where cutOut lies.
    button.MaskPicture(halfMask());  // white cut out
    const QPoint shown { 15, 15 };
    const QPoint cutOut { 25, 15 };
    EXPECT_EQ(host.pixel(shown), kNormal);
    EXPECT_EQ(host.pixel(cutOut), Host::kColour);
    host.press(cutOut);
    host.release(cutOut);
    // A press and release on a cut-out pixel raise no event at all, not even MouseDown.
    EXPECT_TRUE(log.empty());
    host.press(shown);
    host.release(shown);
    EXPECT_EQ(log, (Log { "MouseDown", "MouseUp", "Click" }));

    // The shape follows a new mask colour at once.
    button.MaskColor(kBlack);
    // With black as the mask colour the left half is cut instead, and the right half shows.
    EXPECT_EQ(host.pixel(shown), Host::kColour);
    EXPECT_EQ(host.pixel(cutOut), kNormal);

    // A mask all in the mask colour leaves nothing.
    button.MaskPicture(test::solidPicture(QSize(20, 10), kBlack));
    // An all-black mask with black as the mask colour shows nothing and takes no input.
    EXPECT_EQ(host.pixel(shown), Host::kColour);
    EXPECT_EQ(host.pixel(cutOut), Host::kColour);
    // Drops the events of the earlier click, so the check below sees only this press.
    log.clear();
    host.press(shown);
    host.release(shown);
    EXPECT_TRUE(log.empty());
}

TEST_F(ButtonTest, MaskKeepsTheSizeWhenTheOwnerResizes)
{
    // The requested size is ignored; the mask picture alone sets the size.
    button.resize(50, 50);
    EXPECT_EQ(button.size(), QSize(20, 10));
}

TEST(Button, StoredPropertiesApplyMaskColourBeforeTheMask)
{
    Host host;
    OmButton button(&host.widget());
    button.move(10, 10);
    button.show();
    // No "MaskColor": black is the cut-out colour, so the left half goes.
    button.readProperties({
        { QStringLiteral("Enabled"), false },
        { QStringLiteral("Picture"), test::stackedBands(20, 10, { kNormal, kPressed, kDisabled }) },
        { QStringLiteral("MaskPicture"), halfMask() },
    });
    EXPECT_EQ(button.size(), QSize(20, 10));
    // With no MaskColor property, black is cut out, so the left half shows the host colour; the
    // right half shows the disabled band because Enabled false was read.
    EXPECT_EQ(host.pixel({ 15, 15 }), Host::kColour);
    EXPECT_EQ(host.pixel({ 25, 15 }), kDisabled);
}

TEST(Button, MousePointerChoosesTheShape)
{
    QWidget owner;
    OmButton button(&owner);
    QPixmap iconPicture(16, 16);
    iconPicture.fill(Qt::red);
    // Each case sets MouseIcon before MousePointer, so the pointer value is judged with that icon
    // in place; the same value gives no cursor or a bitmap cursor depending on the icon.
    const struct {
        int pointer;
        bool withIcon;
        std::optional<Qt::CursorShape> shape;
    } cases[] = {
        { 0, true, std::nullopt },
        { 2, false, Qt::CrossCursor },
        { 11, false, Qt::WaitCursor },
        { 15, false, Qt::SizeAllCursor },
        { 99, false, std::nullopt },
        { 99, true, Qt::BitmapCursor },
    };
    for (const auto& c : cases) {
        button.MouseIcon(c.withIcon ? std::optional<QCursor>(QCursor(iconPicture)) : std::nullopt);
        button.MousePointer(c.pointer);
        // WA_SetCursor tells whether any cursor is set, so the nullopt cases also check that a
        // previous case's cursor was taken away.
        EXPECT_EQ(button.testAttribute(Qt::WA_SetCursor), c.shape.has_value()) << c.pointer;
        if (c.shape) {
            EXPECT_EQ(button.cursor().shape(), *c.shape) << c.pointer;
        }
    }
}

}  // namespace
