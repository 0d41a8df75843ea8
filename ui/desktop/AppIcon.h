#pragma once

#include <QIcon>
#include <QImage>

#include <vector>

namespace omx {

// The player's own icon for the window and the tray: the sizes the artwork
// tool drew into the resources up to 64 pixels. Every size is sent to the X
// server with the window; the 128 and 256 pixel ones would add 320 KiB to
// that and to the start-up, for desktops that take large icons from the
// installed icon theme anyway.
// The pictures are read on any thread; the icon is made of them on the
// GUI thread, where pixmaps live.
std::vector<QImage> appIconPictures();
QIcon appIcon(const std::vector<QImage>& pictures);

}  // namespace omx
