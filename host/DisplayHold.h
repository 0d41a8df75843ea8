#pragma once

struct xcb_connection_t;

namespace omx {

// A connection to the X server, made before the application object connects
// and held until it has. An X server that loses its last client resets
// itself, and while it does it hangs up on every client that connects; Qt
// takes that for a display that is not there and aborts. A start right after
// the last client went (the player closed and started again on an X server
// of its own) meets that moment: this connection tries again until the
// server takes it, and while it is held the server has a client and does not
// reset.
class DisplayHold {
public:
    // Connects when the program will draw through X: DISPLAY is set and no
    // other platform is asked for. Gives up after 3 s, leaving the outcome
    // to the application object.
    DisplayHold();
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

    bool held() const { return m_connection != nullptr; }
    // Once the application object is connected.
    void release();

private:
    xcb_connection_t* m_connection = nullptr;
};

}  // namespace omx
