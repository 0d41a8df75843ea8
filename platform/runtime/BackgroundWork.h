#pragma once

namespace omx {

// Lowers the calling thread's priority (nice 10). Work a thread does ahead
// of need while the player starts (fonts, libraries, pictures) then takes a
// core only when the main thread, which builds and paints the window, does
// not want it: on two cores, each such thread that starts would otherwise
// take the main thread's core for a few milliseconds.
void yieldToMainThread();

}  // namespace omx
