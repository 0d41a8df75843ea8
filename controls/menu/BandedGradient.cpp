#include "BandedGradient.h"

#include "ControlInput.h"

#include <QPainter>

#include <algorithm>

namespace omx {

namespace {

int channelAt(int to, int from, int done, int extent)
{
    return static_cast<int>(roundHalfToEven(to + static_cast<double>(done) / extent * (from - to)));
}

}  // namespace

void fillBandedGradient(
    QPainter& painter, const QRect& rect, const QColor& from, const QColor& to, Qt::Orientation orientation)
{
    const bool horizontal = orientation == Qt::Horizontal;
    const int extent = horizontal ? rect.width() : rect.height();
    if (extent <= 0 || (horizontal ? rect.height() : rect.width()) <= 0)
        return;
    const int band = std::max(extent / 255, 3);
    const int start = horizontal ? rect.left() : rect.top();
    int farEdge = start + extent;
    QColor current = to;
    // The colour of each band is computed from the distance already covered
    // before it, so the first two bands both have exactly `to`. Worked example,
    // 100 pixels wide, `to` red 0, `from` red 50: bands of 3 from the right
    // have red 0, 0, 2 (1.5 rounded to even), 3, 4 (4.5), 6, 8 (7.5), ...
    for (int distance = extent; distance >= 0; distance -= band) {
        const int nearEdge = std::max(farEdge - band, start);
        const QRect bandRect = horizontal ? QRect(nearEdge, rect.top(), farEdge - nearEdge, rect.height())
                                          : QRect(rect.left(), nearEdge, rect.width(), farEdge - nearEdge);
        painter.fillRect(bandRect, current);
        farEdge = nearEdge;
        const int done = extent - distance;
        current = QColor(channelAt(to.red(), from.red(), done, extent),
            channelAt(to.green(), from.green(), done, extent), channelAt(to.blue(), from.blue(), done, extent));
    }
}

}  // namespace omx
