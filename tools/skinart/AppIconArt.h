#pragma once

#include <QImage>

#include <array>

namespace omx::skinart {

// The sizes of the player's own icon a desktop asks for, in pixels.
inline constexpr std::array<int, 8> kAppIconSizes { 16, 22, 24, 32, 48, 64, 128, 256 };

// The player's icon at one size: a dark blue disc with a light ring and a
// white play mark, in skin 1's colours, on a transparent ground.
QImage appIconArt(int size);

}  // namespace omx::skinart
