#pragma once

#include <QIcon>

namespace omx {

// The player's own icon in the sizes a desktop asks for, 16 to 256 pixels:
// a dark blue disc with a light ring and a play mark, in the skin's colours.
QIcon appIcon();

}  // namespace omx
