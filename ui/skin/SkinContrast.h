#pragma once

#include <QImage>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace omx {

// The contrast that makes text readable for most users with low vision:
// 4.5 to 1 between the text and what it is drawn on.
inline constexpr double kReadableContrast = 4.5;

// The WCAG 2 contrast ratio of two colours (0xRRGGBB), (L1 + 0.05) / (L2 + 0.05)
// with L1 the lighter one's relative luminance: 1 for equal colours, 21 for
// black on white; 0x777777 on white is 4.48.
double contrastRatio(std::uint32_t a, std::uint32_t b);

// One skin as some reader holds it: colours (0xRRGGBB) by string id and
// pictures by bitmap id, each answering nothing when the entry is missing.
struct SkinEntries {
    std::function<std::optional<std::uint32_t>(int)> colour;
    std::function<std::optional<QImage>(int)> picture;
};

// A text the player draws with a skin's colours, and its lowest contrast
// against every colour it can be drawn on; nothing when the skin lacks an
// entry it is drawn with.
struct TextContrast {
    const char* text;
    std::optional<double> ratio;
};

// Every text of the skin at base id B, in a fixed order.
std::vector<TextContrast> skinTextContrasts(const SkinEntries& skin, int B);

}  // namespace omx
