#pragma once

#include <cstdint>

class QKeyEvent;

namespace omx {

// The key code that the controls' key events carry and that menu shortcuts
// are written with: letters and digits as their upper-case character code,
// F1 as 112 to F24 as 135, the keypad's digits 96 to 105, "*" 106, "+" 107
// and "-" 109, and the named keys by their fixed codes (Shift 16, Space 32,
// Page Up 33, Page Down 34, Home 36, Del 46, ...). 0 for any other key.
std::int16_t virtualKeyCode(const QKeyEvent& event);

}  // namespace omx
