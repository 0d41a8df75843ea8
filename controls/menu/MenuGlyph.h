#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace omx {

enum class MenuGlyph { CheckMark, Bullet, SubmenuArrow };

// Draws a check mark, a radio bullet or the arrow of an item that opens a
// submenu centred in square, in one solid colour
// and without smoothing, the way menu marks look at small sizes.
void drawMenuGlyph(QPainter& painter, const QRect& square, MenuGlyph glyph, const QColor& colour);

}  // namespace omx
