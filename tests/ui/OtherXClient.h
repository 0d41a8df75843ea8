#pragma once

#include <xcb/xcb.h>

#include <memory>

namespace omx::test {

// Another program on the test X server (OMX_TEST_DISPLAY), with its own
// connection, holding key combinations of its own.
class OtherXClient {
public:
    OtherXClient();
    // Grabs Ctrl+Shift with the lower-case letter; true when the server
    // granted it.
    bool grab(char letter) const;
    void ungrab(char letter) const;

private:
    xcb_keycode_t keycode(char letter) const;

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    xcb_window_t m_root;
};

}  // namespace omx::test
