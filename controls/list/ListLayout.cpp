/*
 * Works out the list control's row geometry and its scroll thumb's size and place, using integer
 * and rounding arithmetic only. compute fills the ListLayout fields from a text height, the image
 * settings and the control height. rowAt maps a pointer height back onto those rows.
 * thumbHeightFor, thumbLowCentre, thumbHighCentre and thumbRestingTop are free functions that
 * together place the thumb for a displayed range.
 */
#include "ListLayout.h"

#include "ControlInput.h"

#include <algorithm>
#include <cmath>

namespace omx {

void ListLayout::compute(int textHeight, bool showImages, int imageSize, int height)
{
    rowHeight = textHeight + 2;
    // Tall images stretch the pitch: a text height of 14 gives rowHeight 16, and with images shown
    // at 32 the rows sit 32 apart; at 12 they stay 16 apart.
    rowPitch = showImages && imageSize > rowHeight ? imageSize : rowHeight;
    // A negative height counts as 0 and a zero pitch gives no rows; 100 px at pitch 16 gives 6
    // whole rows.
    visibleRows = rowPitch > 0 ? std::max(height, 0) / rowPitch : 0;
    // One more top than rows: the bottom of the last row.
    rowTops.assign(static_cast<std::size_t>(visibleRows) + 1, 0);
    for (std::size_t r = 1; r < rowTops.size(); ++r)
        rowTops[r] = rowTops[r - 1] + rowPitch;
    const int imageColumn = imageSize != 0 ? imageSize : rowHeight;
    textLeft = showImages ? imageColumn + 5 : 3;
    bandLeft = showImages ? imageColumn + 2 : 0;
    imageLeft = 2;
    const bool tallImages = showImages && imageSize > rowHeight;
    // Texts sit a quarter image down; for a 30 px image the rounded offset is 8 (7.5 to even) and
    // the truncated one 7.
    textOffsetRounded = tallImages ? static_cast<int>(roundHalfToEven(imageSize / 4.0)) : 0;
    textOffsetTruncated = tallImages ? imageSize / 4 : 0;
}

int ListLayout::rowAt(double y) const
{
    // With at least one row rowTops holds two entries, so index 1 exists; heights above the first
    // row's bottom, negatives included, give row 0.
    if (visibleRows <= 0 || y < rowTops[1])
        return 0;
    // The tops are evenly spaced, so the row is a division away.
    const int row = static_cast<int>(std::floor(y / rowPitch));
    return std::min(row, visibleRows - 1);
}

int thumbHeightFor(int visibleRows, int count, int controlHeight)
{
    if (count <= 0)
        return ListLayout::kMinThumbHeight;
    int h = static_cast<int>(std::floor(static_cast<double>(visibleRows) / count * controlHeight));
    // Only even heights above 24 drop a pixel, so the result is odd.
    if (h > 24 && h % 2 == 0)
        --h;
    return h <= 24 ? ListLayout::kMinThumbHeight : h;
}

int thumbLowCentre(int thumbHeight)
{
    return static_cast<int>(roundHalfToEven(thumbHeight / 2.0 + 1));
}

int thumbHighCentre(int thumbHeight, int controlHeight)
{
    return static_cast<int>(roundHalfToEven(controlHeight - thumbHeight / 2.0 + 1));
}

int thumbRestingTop(int firstVisible, int lastVisible, int count, int visibleRows, int thumbHeight, int controlHeight)
{
    if (firstVisible == 0)
        return 0;
    if (lastVisible == count - 1)
        return std::max(controlHeight - thumbHeight, 0);
    const float low = static_cast<float>(thumbLowCentre(thumbHeight));
    const float high = static_cast<float>(thumbHighCentre(thumbHeight, controlHeight));
    // The centre moves evenly from low at the first range to high at the last; the top is that
    // centre less half the thumb.
    const float perRow = (high - low) / static_cast<float>(count - visibleRows);
    return static_cast<int>(
        roundHalfToEven(perRow * static_cast<float>(firstVisible) + low - static_cast<float>(thumbHeight) / 2.0f));
}

}  // namespace omx
