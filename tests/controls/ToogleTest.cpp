/*
 * Tests the OmToogle switch, which draws one of six 12-row bands of its picture, stretched over
 * its whole 24 × 24 area, according to its value, whether it is enabled and whether the mouse
 * holds it down. The fixture sets picture and mask, places the switch in the host window and logs
 * mouse events and Check raises into one list. Tests can then check both the band drawn, which
 * showsBand samples from the host's pixels, and the order of events. A press and release inside
 * flip the value and raise Check between MouseDown and MouseUp, while writing Value raises
 * nothing.
 */
#include "OmToogle.h"
#include "PictureControlFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace omx;
using omx::test::Host;

// The mask colour; the mask picture is solid kBlack, so none of its pixels has this colour and the
// tests expect every pixel of the switch to be drawn.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;

// Each of the six 12-row bands has its upper six rows in one colour and its
// lower six in another, so a stretched band shows where its rows went.
constexpr QRgb kUpper[6] = { 0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000 };
constexpr QRgb kLower[6] = { 0x001000, 0x002000, 0x003000, 0x004000, 0x005000, 0x006000 };

// Colours alternate upper, lower for each band in turn, so band i is kUpper[i] above kLower[i] and
// the picture is the six bands stacked in order.
QImage switchPicture()
{
    return test::stackedBands(12, 6,
        { kUpper[0], kLower[0], kUpper[1], kLower[1], kUpper[2], kLower[2], kUpper[3], kLower[3], kUpper[4], kLower[4],
            kUpper[5], kLower[5] });
}

// A 24 × 24 switch at (10, 10) of its window, its 72-row picture cut into
// six bands of 12 rows.
class ToogleTest : public testing::Test {
protected:
    void SetUp() override
    {
        toogle.MaskColor(kWhite);
        toogle.Picture(switchPicture());
        toogle.MaskPicture(test::solidPicture(QSize(24, 24), kBlack));
        toogle.move(10, 10);
        toogle.show();
        test::recordMouseEvents(toogle, log);
        // Logs Value at the moment Check fires, so the entry shows whether the value was already
        // switched.
        QObject::connect(
            &toogle, &OmToogle::Check, [this] { log.emplace_back(toogle.Value() ? "Check on" : "Check off"); });
    }

    // Whether the whole switch shows band `band`, stretched from 12 × 12 to 24 × 24.
    testing::AssertionResult showsBand(int band)
    {
        const auto at = [this](int x, int y) { return host.pixel({ 10 + x, 10 + y }); };
        const QRgb upper = kUpper[band];
        const QRgb lower = kLower[band];
        // Each six-row half must cover twelve rows once stretched: for band 3, rows 0 to 11 must
        // be 0x400000 and rows 12 to 23 0x004000, checked at opposite corners.
        if (at(0, 0) == upper && at(23, 11) == upper && at(0, 12) == lower && at(23, 23) == lower)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "band " << band << " not shown; top-left is " << std::hex << at(0, 0);
    }

    static constexpr QPoint kInside { 20, 20 };
    static constexpr QPoint kOutside { 60, 60 };

    // Declared before toogle, which takes the host's widget as parent, so the host exists first
    // and is destroyed last.
    Host host;
    OmToogle toogle { &host.widget() };
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ToogleTest, EveryBandIsStretchedOverTheWholeSwitch)
{
    const struct {
        bool value;
        bool enabled;
        bool pressed;
        int band;
    } cases[] = {
        { false, true, false, 0 },
        { false, true, true, 1 },
        { false, false, false, 2 },
        { true, true, false, 3 },
        { true, true, true, 4 },
        { true, false, false, 5 },
    };
    // The band is value × 3, plus 2 when disabled or 1 when pressed: value true and pressed gives
    // 3 + 1 = 4. Each pressed case releases outside, which leaves the value unchanged for the next
    // case.
    for (const auto& c : cases) {
        toogle.Value(c.value);
        toogle.Enabled(c.enabled);
        if (c.pressed)
            host.press(kInside);
        EXPECT_TRUE(showsBand(c.band));
        if (c.pressed)
            host.release(kOutside);
    }
}

TEST_F(ToogleTest, ReleaseInsideSwitchesThenRaisesCheckThenMouseUp)
{
    host.press(kInside);
    EXPECT_TRUE(showsBand(1));
    host.release(kInside);
    EXPECT_TRUE(toogle.Value());
    EXPECT_TRUE(showsBand(3));

    host.press(kInside);
    EXPECT_TRUE(showsBand(4));
    host.release(kInside);
    EXPECT_FALSE(toogle.Value());
    EXPECT_TRUE(showsBand(0));
    EXPECT_EQ(log, (Log { "MouseDown", "Check on", "MouseUp", "MouseDown", "Check off", "MouseUp" }));
}

TEST_F(ToogleTest, ReleaseOutsideKeepsTheValue)
{
    host.press(kInside);
    host.move(kOutside);
    EXPECT_TRUE(showsBand(0));
    host.move(kInside);
    EXPECT_TRUE(showsBand(1));
    host.release({ 35, 20 });  // one past the far edge
    EXPECT_FALSE(toogle.Value());
    EXPECT_TRUE(showsBand(0));
    EXPECT_EQ(log, (Log { "MouseDown", "MouseUp" }));
}

TEST_F(ToogleTest, WritingValueShowsTheStateWithoutCheck)
{
    toogle.Value(true);
    EXPECT_TRUE(showsBand(3));
    toogle.Enabled(false);
    EXPECT_TRUE(showsBand(5));
    toogle.Value(false);
    EXPECT_TRUE(showsBand(2));
    // A disabled switch takes neither press nor release: the log gets not even MouseDown.
    host.press(kInside);
    host.release(kInside);
    EXPECT_TRUE(log.empty());
}

TEST_F(ToogleTest, WritingTheEnabledStateItHasKeepsThePressedLook)
{
    host.press(kInside);
    toogle.Enabled(true);
    EXPECT_TRUE(showsBand(1));
    host.release(kInside);
}

TEST_F(ToogleTest, StoredPropertiesSizeAndDrawTheSwitchInItsStoredState)
{
    // A second switch at the same spot, raised above the fixture's one, so showsBand reads its
    // pixels; its size and band come only from the properties read.
    OmToogle stored(&host.widget());
    stored.move(10, 10);
    stored.show();
    stored.raise();
    stored.readProperties({
        { QStringLiteral("Picture"), switchPicture() },
        { QStringLiteral("MaskColor"), kWhite },
        { QStringLiteral("MaskPicture"), test::solidPicture(QSize(24, 24), kBlack) },
        { QStringLiteral("Value"), true },
    });
    EXPECT_EQ(stored.size(), QSize(24, 24));
    EXPECT_TRUE(showsBand(3));
}

}  // namespace
