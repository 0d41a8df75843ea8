/*
 * Tests OmSlider placed in a Host window: how a press or drag sets Value from the stick's
 * position, the Scroll and mouse signals, the OmStick child button and what is painted. makeSlider
 * gives each track state and each stick state its own colour band, so one grabbed pixel shows
 * which picture is drawn. In the cases here, Value equals the stick's left edge times Max divided
 * by the travel, the track length minus the stick length.
 */
#include "OmButton.h"
#include "OmSlider.h"
#include "PictureControlFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace omx;
using omx::test::Host;

constexpr QRgb kTrackEnabled = 0x00C000;
constexpr QRgb kTrackDisabled = 0x808080;
constexpr QRgb kStickNormal = 0xFF0000;
constexpr QRgb kStickPressed = 0xFFFF00;
constexpr QRgb kStickDisabled = 0x0000FF;
constexpr QRgb kBlack = 0x000000;

// Where the slider sits in its window.
constexpr QPoint kOrigin { 20, 50 };

// Describes the slider under test: the track runs horizontally unless vertical is set, and the
// travel is length minus stickLength.
struct Geometry {
    bool vertical = false;
    int length = 200;  // of the track, along the stick's way
    int stickLength = 20;
};

// A slider of 10 pixels across with the given track and stick, shown at
// kOrigin, Max 100, Value 0.
std::unique_ptr<OmSlider> makeSlider(Host& host, const Geometry& geometry = {})
{
    // The slider is a child of the Host widget, so it lives no longer than the Host, and Host
    // input reaches it through Qt's routing.
    auto slider = std::make_unique<OmSlider>(&host.widget());
    const QSize stick = geometry.vertical ? QSize(10, geometry.stickLength) : QSize(geometry.stickLength, 10);
    slider->Style(geometry.vertical);
    slider->Picture(geometry.vertical ? test::sideBySideBands(10, 10, { kTrackEnabled, kTrackDisabled })
                                      : test::stackedBands(10, 10, { kTrackEnabled, kTrackDisabled }));
    // Only the length along the track is kept; the cross size follows the picture, as the 200 × 10
    // size checked later shows.
    slider->resize(geometry.vertical ? QSize(50, geometry.length) : QSize(geometry.length, 50));
    // An all-black mask keeps the whole stick drawn.
    slider->StickMaskPicture(test::solidPicture(stick, kBlack));
    slider->StickPicture(
        test::stackedBands(stick.width(), stick.height(), { kStickNormal, kStickPressed, kStickDisabled }));
    slider->move(kOrigin);
    slider->show();
    return slider;
}

OmButton& stickOf(OmSlider& slider)
{
    // The stick is found as the child OmButton named "OmStick" and is assumed to exist.
    return *slider.findChild<OmButton*>(QStringLiteral("OmStick"));
}

void recordScroll(OmSlider& slider, std::vector<std::string>& log)
{
    QObject::connect(&slider, &OmSlider::Scroll, [&log] { log.emplace_back("Scroll"); });
    test::recordMouseEvents(slider, log);
}

using Log = std::vector<std::string>;

TEST(Slider, PressSetsValueFromWhereTheSticksMiddleWouldBe)
{
    const struct {
        Geometry geometry;
        int pointer;  // along the track
        std::int32_t value;
    } cases[] = {
        { {}, 100, 50 },  // stick left 90 of 180
        { {}, 5, 0 },  // left -5, raised to 0
        { {}, 199, 100 },  // left 189, lowered to 180
        { { false, 200, 21 }, 101, 50 },  // left 90.5 goes to 90, not 91 (which gives 51)
        { { false, 200, 21 }, 104, 53 },  // left 93.5 goes to 94, not 93 (which gives 52)
        { { true, 200, 20 }, 100, 50 },
        { { true, 200, 20 }, 199, 100 },
    };
    // Case one: the stick centred on x 100 has its left edge at 90, and 90 × 100 / 180 = 50.
    for (const auto& c : cases) {
        Host host;
        const auto slider = makeSlider(host, c.geometry);
        const QPoint at = kOrigin + (c.geometry.vertical ? QPoint(5, c.pointer) : QPoint(c.pointer, 5));
        host.press(at);
        host.release(at);
        EXPECT_EQ(slider->Value(), c.value) << c.pointer << (c.geometry.vertical ? " vertical" : "");
    }
}

TEST(Slider, ReleaseOutsideAfterDragSetsValueFromTheClampedPosition)
{
    Host host;
    const auto slider = makeSlider(host);
    Log log;
    recordScroll(*slider, log);
    host.press(kOrigin + QPoint(100, 5));
    EXPECT_TRUE(slider->IsSliderMouseControled());
    // The left edge 150 − 10 = 140 gives 140 × 100 / 180 ≈ 77.8, which rounds to 78.
    host.move(kOrigin + QPoint(150, 5));
    EXPECT_EQ(slider->Value(), 78);  // left 140 of 180
    EXPECT_EQ(stickOf(*slider).x(), 140);
    // The pointer lies past the end and below the slider; the left edge is held to 180, which
    // gives the full 100.
    host.release(kOrigin + QPoint(250, 30));
    EXPECT_FALSE(slider->IsSliderMouseControled());
    EXPECT_EQ(slider->Value(), 100);
    EXPECT_EQ(stickOf(*slider).x(), 180);
    ASSERT_GE(log.size(), 4U);
    // The press raises Scroll before MouseDown, and the drag adds further Scroll signals before
    // the release.
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log { "Scroll", "MouseDown", "Scroll" }));
    EXPECT_EQ(Log(log.end() - 2, log.end()), (Log { "Scroll", "MouseUp" }));
}

TEST(Slider, EveryLeftPressScrollsEvenWithoutChangeOtherButtonsDoNot)
{
    Host host;
    const auto slider = makeSlider(host);
    slider->Value(50);
    Log log;
    recordScroll(*slider, log);
    const QPoint middle = kOrigin + QPoint(100, 5);
    host.press(middle, Qt::RightButton);
    host.release(middle, Qt::RightButton);
    host.press(middle);
    host.release(middle);
    EXPECT_EQ(slider->Value(), 50);
    // The right button raises only MouseDown and MouseUp; the left press raises Scroll even though
    // the value stays 50.
    EXPECT_EQ(log, (Log { "MouseDown", "MouseUp", "Scroll", "MouseDown", "Scroll", "MouseUp" }));
}

TEST(Slider, StickInputIsHandledAtItsPlaceOnTheSlider)
{
    Host host;
    const auto slider = makeSlider(host);
    OmButton& stick = stickOf(*slider);
    std::vector<QPointF> downs;
    std::vector<QPointF> ups;
    QObject::connect(slider.get(), &OmSlider::MouseDown,
        [&downs](std::int16_t, std::int16_t, float x, float y) { downs.emplace_back(x, y); });
    QObject::connect(slider.get(), &OmSlider::MouseUp,
        [&ups](std::int16_t, std::int16_t, float x, float y) { ups.emplace_back(x, y); });

    // With the stick at left 0, the pointer at x 15 places its left edge at 5, and 5 × 100 / 180 ≈
    // 2.8 rounds to 3.
    host.press(kOrigin + QPoint(15, 5));  // on the stick, at its (15, 5)
    EXPECT_EQ(slider->Value(), 3);  // left 5 of 180
    EXPECT_EQ(stick.x(), 5);
    // While the button is held, the stick shows its pressed band.
    EXPECT_EQ(host.pixel(kOrigin + QPoint(15, 5)), kStickPressed);
    host.move(kOrigin + QPoint(100, 5));
    EXPECT_EQ(slider->Value(), 50);
    host.release(kOrigin + QPoint(100, 5));
    EXPECT_FALSE(slider->IsSliderMouseControled());
    EXPECT_EQ(host.pixel(kOrigin + QPoint(100, 5)), kStickNormal);
    // A press on the stick is reported in slider coordinates, (15, 5).
    EXPECT_EQ(downs, (std::vector<QPointF> { { 15, 5 } }));
    EXPECT_EQ(ups, (std::vector<QPointF> { { 100, 5 } }));

    // Stick left 90: (5.5, 4.5) on the stick is (95.5, 4.5) on the slider,
    // whose halves go to the even neighbours (96, 4).
    const QPointF onStick(5.5, 4.5);
    QMouseEvent press(
        QEvent::MouseButtonPress, onStick, stick.mapToGlobal(onStick), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&stick, &press);
    EXPECT_EQ(downs.back(), QPointF(96, 4));
    // The left edge is 96 − 10 = 86, and 86 × 100 / 180 ≈ 47.8 rounds to 48.
    EXPECT_EQ(slider->Value(), 48);  // left 86 of 180
}

TEST(Slider, ValueIsKeptWithinZeroAndMaxAndPlacesTheStick)
{
    Host host;
    const auto slider = makeSlider(host);
    const struct {
        std::int32_t max;
        std::int32_t written;
        std::int32_t stored;
        int stickLeft;
    } cases[] = {
        { 100, 150, 100, 180 }, { 100, -5, 0, 0 }, { 100, 50, 50, 90 }, { 360, 1, 1, 0 },  // 0.5 rounds to 0
        { 360, 3, 3, 2 },  // 1.5 rounds to 2
        { 0, 50, 0, 2 },  // no place for any value: the stick stays
    };
    for (const auto& c : cases) {
        slider->Max(c.max);
        slider->Value(c.written);
        EXPECT_EQ(slider->Value(), c.stored) << c.written << " of " << c.max;
        EXPECT_EQ(stickOf(*slider).x(), c.stickLeft) << c.written << " of " << c.max;
    }
    slider->Max(100);
    slider->Value(80);
    slider->Max(50);
    // Lowering Max does not cut down a value that is already stored.
    EXPECT_EQ(slider->Value(), 80);
}

TEST(Slider, StickPositionIsTheStickCoordinateAcrossTheTrack)
{
    Host host;
    const auto horizontal = makeSlider(host);
    horizontal->Value(50);
    // StickPosition sets the stick's cross-axis coordinate and moves it to 0 along the track until
    // the next Value call places it.
    horizontal->StickPosition(3);
    EXPECT_EQ(stickOf(*horizontal).pos(), QPoint(0, 3));
    horizontal->Value(50);
    EXPECT_EQ(stickOf(*horizontal).pos(), QPoint(90, 3));

    const auto vertical = makeSlider(host, { true, 200, 20 });
    vertical->StickPosition(2);
    vertical->Value(50);
    // On a vertical slider, the cross coordinate becomes x, and Value 50 places the stick at y 90.
    EXPECT_EQ(stickOf(*vertical).pos(), QPoint(2, 90));
}

TEST(Slider, StepsThatCannotBeComputedKeepTheLastPointerValue)
{
    Host host;
    const auto slider = makeSlider(host);
    Log log;
    recordScroll(*slider, log);
    const QPoint middle = kOrigin + QPoint(100, 5);
    host.press(middle);
    host.release(middle);
    ASSERT_EQ(slider->Value(), 50);

    // 140 × 1000000 / 180 does not fit in 16 bits.
    slider->Max(1000000);
    // The written 70 does not stay: the next press, whose step fails, gives back the last value
    // set by the pointer, 50.
    slider->Value(70);
    log.clear();
    host.press(kOrigin + QPoint(150, 5));
    EXPECT_EQ(slider->Value(), 50);
    // The failed press still raises Scroll and MouseDown.
    EXPECT_EQ(log, (Log { "Scroll", "MouseDown" }));
    host.release(kOrigin + QPoint(150, 5));

    // A track as long as the stick has no room to move in.
    const auto blocked = makeSlider(host, { false, 20, 20 });
    blocked->Value(70);
    host.press(kOrigin + QPoint(10, 5));
    // The travel is 20 − 20 = 0. This new slider has had no value from the pointer, so the press
    // gives 0 rather than the written 70.
    EXPECT_EQ(blocked->Value(), 0);
    host.release(kOrigin + QPoint(10, 5));
}

TEST(Slider, TrackShowsTheBandOfTheEnabledState)
{
    Host host;
    const auto slider = makeSlider(host);
    // The height is set by the track picture's 10-pixel bands, not by the 50 pixels passed to
    // resize.
    EXPECT_EQ(slider->size(), QSize(200, 10));
    // At value 0, the stick covers the first 20 pixels of the track.
    EXPECT_EQ(host.pixel(kOrigin + QPoint(5, 5)), kStickNormal);
    EXPECT_EQ(host.pixel(kOrigin + QPoint(100, 0)), kTrackEnabled);
    EXPECT_EQ(host.pixel(kOrigin + QPoint(199, 9)), kTrackEnabled);

    slider->Enabled(false);
    // While disabled, (5, 5) shows the disabled track band rather than any stick band.
    EXPECT_EQ(host.pixel(kOrigin + QPoint(5, 5)), kTrackDisabled);
    EXPECT_EQ(host.pixel(kOrigin + QPoint(199, 9)), kTrackDisabled);
    Log log;
    recordScroll(*slider, log);
    host.press(kOrigin + QPoint(100, 5));
    host.release(kOrigin + QPoint(100, 5));
    // A press on a disabled slider raises no signals at all.
    EXPECT_TRUE(log.empty());

    slider->Enabled(true);
    EXPECT_EQ(host.pixel(kOrigin + QPoint(5, 5)), kStickNormal);
    EXPECT_EQ(host.pixel(kOrigin + QPoint(100, 5)), kTrackEnabled);

    const auto vertical = makeSlider(host, { true, 200, 20 });
    vertical->move(kOrigin + QPoint(0, 20));
    // A vertical slider takes half the 20-pixel-wide picture, 10, as its width.
    EXPECT_EQ(vertical->size(), QSize(10, 200));
    vertical->Enabled(false);
    EXPECT_EQ(host.pixel(kOrigin + QPoint(9, 219)), kTrackDisabled);
}

// The main window parks its first slider at no size until the skin places
// it; changes before that must neither paint nor warn, and the first resize
// shows the band of the state the slider is in by then.
TEST(Slider, AParkedSliderDrawsNothingUntilItHasASize)
{
    // The counter is static because a handler without captures is needed to convert it to the
    // QtMessageHandler function pointer.
    static int warnings = 0;
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
              if (type == QtWarningMsg)
                  ++warnings;
          });
    Host host;
    OmSlider slider(&host.widget());
    slider.resize(0, 0);
    slider.Picture(test::stackedBands(10, 10, { kTrackEnabled, kTrackDisabled }));
    slider.resize(0, 0);
    slider.Value(40);
    slider.Enabled(false);
    slider.StickPicture(test::stackedBands(10, 10, { kStickNormal, kStickPressed, kStickDisabled }));
    // The previous handler is put back before any check, so a failing check cannot leave this one
    // installed.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, 0);

    slider.move(kOrigin);
    slider.resize(200, 10);
    slider.show();
    // Because of the earlier Enabled(false), the first real size shows the disabled band.
    EXPECT_EQ(host.pixel(kOrigin + QPoint(100, 5)), kTrackDisabled);
}

TEST(Slider, StoredPropertiesGoToTheSliderAndItsStick)
{
    Host host;
    OmSlider slider(&host.widget());
    slider.move(kOrigin);
    slider.show();
    // No "StickMaskColor": white is cut out of the stick.
    QImage stickMask = test::solidPicture(QSize(10, 20), 0xFFFFFF);
    // One opaque black pixel at (0, 0) keeps that single point of the stick; the rest of the white
    // mask is cut away.
    stickMask.setPixel(0, 0, 0xFF000000);
    slider.readProperties({
        { QStringLiteral("Picture"), test::sideBySideBands(10, 10, { kTrackEnabled, kTrackDisabled }) },
        { QStringLiteral("Style"), true },
        { QStringLiteral("StickMaskPicture"), stickMask },
        { QStringLiteral("StickPicture"), test::stackedBands(10, 20, { kStickNormal, kStickPressed, kStickDisabled }) },
        { QStringLiteral("StickPosition"), 2 },
        { QStringLiteral("Value"), 50 },
    });
    // The length is the owner's; a vertical slider takes half the picture's width.
    slider.resize(50, 200);
    // readProperties leaves Max at 100 when no Max is given.
    EXPECT_EQ(slider.Max(), 100);
    EXPECT_EQ(slider.size(), QSize(10, 200));
    // The stick sits 2 across from StickPosition, and 50 of 100 over a 180-pixel travel gives 90
    // along the track.
    EXPECT_EQ(stickOf(slider).geometry(), QRect(2, 90, 10, 20));
    EXPECT_EQ(host.pixel(kOrigin + QPoint(2, 90)), kStickNormal);
    // (3, 91) lies inside the stick but outside its one kept mask pixel, so the track shows
    // through.
    EXPECT_EQ(host.pixel(kOrigin + QPoint(3, 91)), kTrackEnabled);
}

}  // namespace
