#pragma once

#include "common/mVisualizer.h"

#include <QPoint>
#include <QRect>

class QWidget;

namespace omx::mDocking {

// Within this many pixels of a work-area edge (either side) a dragged
// window snaps onto that edge.
inline constexpr int kDockDistance = 12;

// Where a window whose frame is `window` goes when the mouse, pressed at
// `press`, is now at `mouse` (both in the same client pixels): it follows
// the mouse, snaps to the work area's edges, and stays between screen
// coordinate 0 and the work area's right and bottom edges.
QPoint dockedPosition(const QRect& window, QPoint mouse, QPoint press, const mVisualizer::WorkArea& area);

// Moves the window so that the press point stays under the mouse.
void DragWindowTo(QWidget& window, QPoint mouse, QPoint press);

}  // namespace omx::mDocking
