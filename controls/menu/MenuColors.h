#pragma once

#include <QColor>

namespace omx {

// The twelve colours of a skinned menu, in the order SetColors takes them.
struct MenuColors {
    QColor bkText { 0, 0, 255 };  // unselected item background, when there is no picture
    QColor txtColor { 0, 0, 128 };  // unselected item text, check and radio marks
    QColor cDisabled1 { 192, 192, 255 };  // disabled text: the light copy, offset down and right
    QColor cDisabled2 { 0, 0, 128 };  // disabled text: the dark copy on top
    QColor selGrad1 { 192, 192, 255 };  // selected item gradient, left
    QColor selGrad2 { 0, 0, 208 };  // selected item gradient, right edge
    QColor selText { 192, 192, 255 };  // selected item text and dotted frame
    QColor headGrad1 { 192, 192, 255 };  // header gradient, top
    QColor headGrad2 { 0, 0, 128 };  // header gradient, bottom edge
    QColor headText { 192, 192, 255 };
    QColor cSep1 { 192, 192, 255 };  // separator gradient, left
    QColor cSep2 { 0, 0, 128 };  // separator gradient, right edge
};

}  // namespace omx
