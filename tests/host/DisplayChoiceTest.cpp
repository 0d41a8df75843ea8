// Which window system the program asks Qt for, from the three variables a
// desktop sets.
#include "DisplayChoice.h"

#include <gtest/gtest.h>

namespace {

using omx::DisplayChoice;
using Kind = DisplayChoice::Kind;

TEST(DisplayChoiceTest, XWhereverItIsThereWaylandAloneNativelyAndTheUsersPlatformAlways)
{
    // One row per environment: the three values given to from, with nullptr for unset, and the
    // kind and platform name expected.
    const struct {
        const char* qpaPlatform;
        const char* display;
        const char* waylandDisplay;
        Kind kind;
        const char* platform;
    } cases[] = {
        // A Wayland session with XWayland draws through X.
        { nullptr, ":0", "wayland-0", Kind::X, "xcb" },
        { nullptr, ":0", nullptr, Kind::X, "xcb" },
        { "", ":1", "", Kind::X, "xcb" },
        { nullptr, nullptr, "wayland-0", Kind::Wayland, "wayland" },
        { nullptr, "", "/run/user/1000/wayland-1", Kind::Wayland, "wayland" },
        { "wayland", ":0", "wayland-0", Kind::UsersPlatform, "" },
        { "offscreen", nullptr, nullptr, Kind::UsersPlatform, "" },
        { nullptr, nullptr, nullptr, Kind::None, "" },
        { "", "", "", Kind::None, "" },
    };
    // Rules the table fixes: a non-empty qpaPlatform wins with an empty platform name; otherwise a
    // non-empty display gives X through "xcb", even with Wayland present; otherwise a non-empty
    // waylandDisplay gives "wayland"; empty strings count as unset, leaving None.
    for (const auto& c : cases) {
        const DisplayChoice choice = DisplayChoice::from(c.qpaPlatform, c.display, c.waylandDisplay);
        EXPECT_EQ(choice.kind, c.kind) << (c.display ? c.display : "-") << " "
                                       << (c.waylandDisplay ? c.waylandDisplay : "-");
        EXPECT_EQ(choice.platform, c.platform) << (c.display ? c.display : "-");
    }
}

}  // namespace
