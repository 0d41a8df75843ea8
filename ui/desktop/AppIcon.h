#pragma once

#include <QIcon>
#include <QImage>

#include <vector>

namespace omx {

// The player's own icon for the window and the tray: the sizes the artwork
// tool drew into the resources, up to the largest asked for. Every size is
// sent to the X server with the window, so a start gives the window those
// up to 64 pixels and the large ones (320 KiB more) once it is shown.
// The pictures are read on any thread; the icon is made of them on the
// GUI thread, where pixmaps live.
inline constexpr int kStartIconSize = 64;
inline constexpr int kLargestIconSize = 256;
std::vector<QImage> appIconPictures(int largest);
QIcon appIcon(const std::vector<QImage>& pictures);

}  // namespace omx
