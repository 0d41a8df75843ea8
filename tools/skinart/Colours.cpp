/*
 * Blends colours channel by channel. `mix` interpolates linearly with `t` clamped to 0 to 1,
 * rounds, and returns an opaque colour. `greyed` mixes a colour towards its own `qGray` level.
 */
#include "Colours.h"

#include <algorithm>
#include <cmath>

namespace omx::skinart {

QColor mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [t](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * t)); };
    return { channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()) };
}

QColor greyed(const QColor& colour, double amount)
{
    const int grey = qGray(colour.rgb());
    return mix(colour, QColor(grey, grey, grey), amount);
}

}  // namespace omx::skinart
