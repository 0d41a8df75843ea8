#pragma once

#include <Qt>

#include <cstdint>

namespace omx {

// The key code that key events carry to the controls' owners, as the
// keyboard's virtual-key numbering has it: letters and digits are their
// upper-case ASCII codes, Page Up 33, Page Down 34, End 35, Home 36, the
// arrows 37-40, F1 112. 0 for a key without a code.
std::uint16_t virtualKeyCode(int qtKey);

}  // namespace omx
