#pragma once

#include "PixelGlyph.h"

namespace omx::skinart::glyphs {

// Title row, drawn for a 12-pixel band.
PixelGlyph close();
PixelGlyph minimise();
PixelGlyph menu();
PixelGlyph pin();

// Transport, drawn for a 21-pixel face.
PixelGlyph previous();
PixelGlyph play();
PixelGlyph pause();
PixelGlyph stop();
PixelGlyph next();

// Icons beside the labels of the 17-pixel buttons.
PixelGlyph plus();
PixelGlyph minus();
PixelGlyph ellipsis();
PixelGlyph list();
PixelGlyph reset();

}  // namespace omx::skinart::glyphs
