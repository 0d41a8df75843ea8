/*
 * Chooses the window system from three environment values in a fixed order: the user's platform
 * first, then X, then Wayland, otherwise none.
 */
#include "DisplayChoice.h"

#include <cstdlib>

namespace omx {

namespace {

// Both nullptr and "" count as unset.
bool isSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

}  // namespace

DisplayChoice DisplayChoice::from(const char* qpaPlatform, const char* display, const char* waylandDisplay)
{
    if (isSet(qpaPlatform))
        return { Kind::UsersPlatform, {} };
    // With DISPLAY and WAYLAND_DISPLAY both set, X is chosen.
    if (isSet(display))
        return { Kind::X, "xcb" };
    if (isSet(waylandDisplay))
        return { Kind::Wayland, "wayland" };
    return { Kind::None, {} };
}

DisplayChoice DisplayChoice::fromEnvironment()
{
    return from(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace omx
