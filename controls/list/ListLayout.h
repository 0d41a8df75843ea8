#pragma once

#include <cstdint>
#include <vector>

namespace omx {

// Where the list control puts its rows and its scroll bar, from the font's
// text height, the image settings and the control's size. Pure arithmetic,
// so the drawing and the hit tests agree on every pixel.
struct ListLayout {
    static constexpr int kBarWidth = 12;
    static constexpr int kMinThumbHeight = 25;

    int rowHeight = 0;  // text height of "^j" + 2
    int rowPitch = 0;  // distance between row tops
    int visibleRows = 0;  // whole rows that fit the height
    std::vector<int> rowTops;
    int textLeft = 3;
    int bandLeft = 0;
    int imageLeft = 2;
    int textOffsetRounded = 0;  // where bands and erased rows start below a row top
    int textOffsetTruncated = 0;  // where texts and the current-item frame start

    // Rows, text and band positions for a font whose "^j" is textHeight
    // pixels tall in a control of the given height. An imageSize of 0 makes
    // images as tall as a row.
    void compute(int textHeight, bool showImages, int imageSize, int height);

    // The row under a height inside the control: rows above the first give
    // 0, positions below the last row give the last visible row.
    int rowAt(double y) const;
};

// Scroll thumb arithmetic for `count` items of which `visibleRows` fit a
// control `controlHeight` pixels tall.

// (visibleRows / count) x height rounded down; an even height above 24 loses
// a pixel and anything up to 24 becomes 25, so the thumb is odd and at least
// 25 tall. 100 items, 10 rows, 160 px: 16 -> 25; 40 items, 20 rows, 400 px:
// 200 -> 199.
int thumbHeightFor(int visibleRows, int count, int controlHeight);

// The centre of the thumb travels between these two heights.
int thumbLowCentre(int thumbHeight);
int thumbHighCentre(int thumbHeight, int controlHeight);

// Top of the thumb where the displayed range puts it.
int thumbRestingTop(int firstVisible, int lastVisible, int count, int visibleRows, int thumbHeight, int controlHeight);

}  // namespace omx
