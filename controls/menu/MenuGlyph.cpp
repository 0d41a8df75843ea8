#include "MenuGlyph.h"

#include <QPainter>

#include <algorithm>

namespace omx {

void drawMenuGlyph(QPainter& painter, const QRect& square, MenuGlyph glyph, const QColor& colour)
{
    // Both marks are 7 pixels across in an 18-pixel item and grow by whole
    // pixels with larger fonts.
    const int scale = std::max(1, std::min(square.width(), square.height()) / 18);
    const QPoint centre = square.center();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(centre);
    painter.scale(scale, scale);
    if (glyph == MenuGlyph::CheckMark) {
        painter.setPen(QPen(colour, 0));
        // Three rows of the tick stacked make it three pixels thick.
        for (int row = 0; row < 3; ++row) {
            const QPoint tick[] = { { -3, -1 + row }, { -1, 1 + row }, { 3, -3 + row } };
            painter.drawPolyline(tick, 3);
        }
    } else if (glyph == MenuGlyph::Bullet) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRect(-3, -3, 7, 7));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        const QPoint arrow[] = { { -1, -3 }, { 2, 0 }, { -1, 3 } };
        painter.drawPolygon(arrow, 3);
    }
    painter.restore();
}

}  // namespace omx
