#pragma once

namespace omx {

class frmMAIN;

// Creates the main window's popup menu and fills its whole tree: every
// command of the user interface is an item with a key ("kExt", "kPkLy", ...).
void BuildMainMenu(frmMAIN& form);

}  // namespace omx
