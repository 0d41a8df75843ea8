#pragma once

#include <QImage>

namespace omx::skinart {

// The picture as Format_Indexed8 with at most `maxColours` colours. A picture
// with few enough colours keeps them exactly; otherwise the palette comes from
// a median cut that always splits the box with the largest error, refined by a
// few k-means rounds, so that long gradients keep evenly spaced steps instead
// of collapsing into the busiest colours. No dithering: skins are drawn with
// few flat areas, and undithered rows compress well as runs.
QImage quantise(const QImage& picture, int maxColours);

}  // namespace omx::skinart
