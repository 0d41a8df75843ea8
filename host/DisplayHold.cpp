/*
 * Holds an X connection across startup. The constructor checks DISPLAY and QT_QPA_PLATFORM, then
 * retries xcb_connect every 20 ms until it succeeds or 3 s have passed. release or the destructor
 * closes the connection.
 */
#include "DisplayHold.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace omx {

namespace {

// A reset takes the server some tens of milliseconds.
constexpr auto kRetry = std::chrono::milliseconds(20);
constexpr auto kPatience = std::chrono::seconds(3);

bool drawsThroughX()
{
    const char* display = std::getenv("DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // An empty QT_QPA_PLATFORM, or one starting with "xcb", counts as drawing through X.
    return display != nullptr && *display != '\0'
        && (platform == nullptr || *platform == '\0' || std::string_view(platform).starts_with("xcb"));
}

}  // namespace

DisplayHold::DisplayHold()
{
    if (!drawsThroughX())
        return;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        // A null display name makes xcb read DISPLAY itself.
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) == 0) {
            m_connection = connection;
            return;
        }
        // A failed connection still has to be disconnected to free it.
        xcb_disconnect(connection);
        // The deadline is checked after each attempt, so at least one connection is always tried.
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(kRetry);
    }
}

DisplayHold::~DisplayHold()
{
    release();
}

void DisplayHold::release()
{
    if (m_connection != nullptr)
        xcb_disconnect(m_connection);
    // Clearing the pointer makes a second release, or the destructor after release, do nothing.
    m_connection = nullptr;
}

}  // namespace omx
