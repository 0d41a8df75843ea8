#pragma once

#include <string>

namespace omx {

// Which window system the player draws through, decided before the
// application object connects to one. X is preferred wherever it is
// reachable, Wayland sessions with XWayland included, because the skinned
// windows place themselves and dock, which Wayland does not allow; a
// platform the user names in QT_QPA_PLATFORM always wins.
struct DisplayChoice {
    enum class Kind {
        UsersPlatform,  // QT_QPA_PLATFORM is set: left as it is
        X,  // DISPLAY is set
        Wayland,  // only WAYLAND_DISPLAY is set
        None,  // neither: the program cannot show its window
    };
    Kind kind;
    // The platform to ask Qt for ("xcb", "wayland"); empty for the user's
    // own choice and for none.
    std::string platform;

    // From the three variables' values, nullptr or "" when unset.
    static DisplayChoice from(const char* qpaPlatform, const char* display, const char* waylandDisplay);
    // From the process's environment.
    static DisplayChoice fromEnvironment();
};

// What the program prints on standard error when it finds no display.
inline constexpr const char* kNoDisplayMessage = "no display: set DISPLAY for X or WAYLAND_DISPLAY for Wayland";

}  // namespace omx
