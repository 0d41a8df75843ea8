/*
 * Draws the focus frame in two passes over the same rectangle, solid white and then black dashes
 * two on and two off. The painter's pen and brush are restored afterwards.
 */
#include "FocusFrame.h"

#include <QPainter>
#include <QPen>
#include <QRect>

namespace omx {

void drawFocusFrame(QPainter& painter, const QRect& bounds)
{
    // A 24 x 16 control gets its frame from (1, 1) to (22, 14).
    const QRect frame = bounds.adjusted(1, 1, -2, -2);
    // A control too small to hold a frame gets none.
    if (frame.width() < 2 || frame.height() < 2)
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    QPen dots(Qt::black, 1, Qt::CustomDashLine);
    dots.setDashPattern({ 2, 2 });
    painter.setPen(dots);
    painter.drawRect(frame);
    painter.restore();
}

}  // namespace omx
