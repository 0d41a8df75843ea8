#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace omx {

// Fills rect from colour `from` on the left (top) to colour `to` at the right
// (bottom) edge, in solid bands of at least 3 pixels and at most about 255
// bands. The bands are laid from the `to` edge, so that edge has exactly `to`
// while the far edge only comes close to `from`.
void fillBandedGradient(
    QPainter& painter, const QRect& rect, const QColor& from, const QColor& to, Qt::Orientation orientation);

}  // namespace omx
