#pragma once

#include <QIcon>

namespace omx {

// The player's own icon, every size the artwork tool drew into the
// resources (16 to 256 pixels), for the window and the tray.
QIcon appIcon();

}  // namespace omx
