#pragma once

#include <QColor>

namespace omx::skinart {

// `a` moved towards `b` by `t` (0 = a, 1 = b), per channel, rounded.
QColor mix(const QColor& a, const QColor& b, double t);

// The colour with its saturation scaled by `amount` and moved towards grey:
// the look of a disabled control.
QColor greyed(const QColor& colour, double amount);

}  // namespace omx::skinart
