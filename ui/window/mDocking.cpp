#include "window/mDocking.h"

#include <QWidget>

namespace omx::mDocking {

namespace {

// One axis: the window spans [position, position + extent) against the
// area [low, high). Snapping is strict: 11 pixels from an edge snaps, 12
// does not.
int dockAxis(int position, int extent, int low, int high)
{
    if (low - kDockDistance < position && position < low + kDockDistance)
        position = low;
    else if (high - kDockDistance < position + extent && position + extent < high + kDockDistance)
        position = high - extent;
    if (position < 0)
        position = 0;
    if (position > high - extent)
        position = high - extent;
    return position;
}

}  // namespace

QPoint dockedPosition(const QRect& window, QPoint mouse, QPoint press, const mVisualizer::WorkArea& area)
{
    const int x = window.left() + mouse.x() - press.x();
    const int y = window.top() + mouse.y() - press.y();
    return { dockAxis(x, window.width(), area.left, area.right), dockAxis(y, window.height(), area.top, area.bottom) };
}

void DragWindowTo(QWidget& window, QPoint mouse, QPoint press)
{
    window.move(dockedPosition(window.frameGeometry(), mouse, press, mVisualizer::workArea()));
}

}  // namespace omx::mDocking
