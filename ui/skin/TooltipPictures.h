#pragma once

#include <QImage>

#include <cstdint>

namespace omx {

// What the skin gives the tooltip window: its left end, middle and right end
// pictures and its text colour (0xRRGGBB). Kept here until the tooltip
// window exists to take them.
struct TooltipPictures {
    QImage imgTip1;
    QImage imgTip2;
    QImage imgTip3;
    std::uint32_t textColour = 0;
};

}  // namespace omx
