#include "AppIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace omx {

namespace {

QPixmap drawn(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const double ring = std::max(1.0, s / 16.0);
    painter.setPen(QPen(QColor(192, 192, 255), ring));
    painter.setBrush(QColor(60, 70, 100));
    painter.drawEllipse(QRectF(ring / 2, ring / 2, s - ring, s - ring));
    // The play mark, a triangle a little right of the centre so it looks
    // centred: in a 16-pixel icon its points are (6, 4), (6, 12) and (12, 8).
    QPainterPath mark;
    mark.moveTo(s * 0.375, s * 0.25);
    mark.lineTo(s * 0.375, s * 0.75);
    mark.lineTo(s * 0.75, s * 0.5);
    mark.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(mark);
    return picture;
}

}  // namespace

QIcon appIcon()
{
    QIcon icon;
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        icon.addPixmap(drawn(size));
    return icon;
}

}  // namespace omx
