#pragma once

#include <QByteArray>
#include <QImage>

namespace omx::skinart {

// A Windows bitmap file of an indexed picture (1, 4 or 8 bits per pixel, the
// 8-bit one optionally run-length compressed) or of a true-colour one (24
// bits). Qt writes none of the indexed depths below 8 bits and no RLE, so the
// skins are written here. `picture` is Format_Indexed8 with at most 2, 16 or
// 256 colours for the indexed depths; any format for 24 bits.
QByteArray encodeBmp(const QImage& picture, int bitsPerPixel, bool runLength);

}  // namespace omx::skinart
