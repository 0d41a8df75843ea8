#pragma once

#include <QVariantMap>
#include <Qt>

#include <cmath>
#include <cstdint>
#include <optional>

namespace omx {

// The values a control is created with, by the key names its form stores
// ("BackColor", "Picture", ...). A missing key takes the control's default.
using StoredProperties = QVariantMap;

// The Button argument of the controls' mouse events: 1 left, 2 right,
// 4 middle, 0 for any other button.
inline std::int16_t buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// The buttons held during a move, in the same bits.
inline std::int16_t buttonsCode(Qt::MouseButtons buttons)
{
    return static_cast<std::int16_t>((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0));
}

// The Shift argument of mouse and key events: 1 Shift, 2 Ctrl, 4 Alt.
inline std::int16_t shiftCode(Qt::KeyboardModifiers modifiers)
{
    return static_cast<std::int16_t>((modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
        | (modifiers & Qt::AltModifier ? 4 : 0));
}

// Nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -0.5 -> 0.
inline long roundHalfToEven(double value)
{
    return std::lrint(value);
}

// As a 16-bit integer after rounding halves to even; nothing when the value
// does not fit (or is not a number).
inline std::optional<std::int16_t> roundTo16(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value);
    if (rounded < -32768.0 || rounded > 32767.0)
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

}  // namespace omx
