#pragma once

namespace omx::mZoom {

// How many screen pixels the interface draws for each of its own: the
// "Zoom" setting, which the host applies as the program starts, or the
// screen's own scale, rounded, at least 1. Qt takes the scale of a widget
// window only as the program starts, so a new choice waits for a restart.

// The zoom the interface is drawn at now.
int InEffect();
// The zoom of the next start: the stored choice, else the one in effect.
int Chosen();

}  // namespace omx::mZoom
