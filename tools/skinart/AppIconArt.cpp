#include "AppIconArt.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace omx::skinart {

QImage appIconArt(int size)
{
    QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // The ring is a sixteenth of the icon, at least a pixel: 1 at 16, 16 at 256.
    const double ring = std::max(1.0, s / 16.0);
    painter.setPen(QPen(QColor(192, 192, 255), ring));
    painter.setBrush(QColor(60, 70, 100));
    painter.drawEllipse(QRectF(ring / 2, ring / 2, s - ring, s - ring));
    // The play mark sits a little right of the centre so it looks centred:
    // in the 16-pixel icon its points are (6, 4), (6, 12) and (12, 8).
    QPainterPath mark;
    mark.moveTo(s * 0.375, s * 0.25);
    mark.lineTo(s * 0.375, s * 0.75);
    mark.lineTo(s * 0.75, s * 0.5);
    mark.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(mark);
    return picture;
}

}  // namespace omx::skinart
