#pragma once

class QPainter;
class QRect;

namespace omx {

// The frame a skinned control draws round itself while it has the keyboard
// focus: a dotted line of black over white, seen on any skin picture, one
// pixel inside the edge (a shaped control cuts its outermost pixels away).
void drawFocusFrame(QPainter& painter, const QRect& bounds);

}  // namespace omx
