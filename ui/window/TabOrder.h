#pragma once

namespace omx {

struct MainControls;

// Puts the window's controls in the order Tab and Shift+Tab walk them: the
// playlist, the controls of the open frame, the transport buttons, the
// position and volume, the list's menus and the frame switches, then the
// title bar's buttons. Hidden controls are passed over, so only the frame
// that shows is walked. Again after a control is made later (the lyrics box).
void orderTabStops(const MainControls& form);

}  // namespace omx
