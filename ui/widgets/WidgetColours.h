#pragma once

#include <cstdint>
#include <optional>

class QWidget;

namespace omx {

// Gives a label, text box or panel its text colour and, when given, its
// background colour (both 0xRRGGBB); without one the widget stays
// transparent over its frame. Palettes, not style sheets: a style sheet
// would put a style engine in front of the window's first paint.
void setWidgetColours(QWidget& widget, std::uint32_t text, std::optional<std::uint32_t> back = std::nullopt);

}  // namespace omx
