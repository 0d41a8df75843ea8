#pragma once

class QWindow;

namespace omx {

// Whether the player runs natively on Wayland, where a program cannot place
// its own windows, dock them to the screen's edges or grab keys for the
// whole desktop (through XWayland, as under X, it can).
bool onWayland();

// Starts dragging the window by the pointer where the compositor moves
// windows itself (Wayland); false where the player moves it (X).
bool startSystemMove(QWindow* window);

// The one line that says so on a Wayland session, on the cell's log.
void noteWaylandLimits();

}  // namespace omx
