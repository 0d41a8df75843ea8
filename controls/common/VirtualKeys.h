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

// The codes the player's keys are known by.
namespace VirtualKey {
inline constexpr std::int16_t Back = 8;
inline constexpr std::int16_t Enter = 13;
inline constexpr std::int16_t Esc = 27;
inline constexpr std::int16_t PageUp = 33;
inline constexpr std::int16_t PageDown = 34;
inline constexpr std::int16_t End = 35;
inline constexpr std::int16_t Home = 36;
inline constexpr std::int16_t Left = 37;
inline constexpr std::int16_t Up = 38;
inline constexpr std::int16_t Right = 39;
inline constexpr std::int16_t Down = 40;
inline constexpr std::int16_t Insert = 45;
inline constexpr std::int16_t Delete = 46;
inline constexpr std::int16_t PadPlus = 107;
inline constexpr std::int16_t PadMinus = 109;
inline constexpr std::int16_t F5 = 116;
inline constexpr std::int16_t F12 = 123;
}  // namespace VirtualKey

// The Shift argument's bits (see shiftCode).
namespace ShiftBit {
inline constexpr std::int16_t Shift = 1;
inline constexpr std::int16_t Ctrl = 2;
inline constexpr std::int16_t Alt = 4;
}  // namespace ShiftBit

}  // namespace omx
