#include "VirtualKeys.h"

#include <array>
#include <utility>

namespace omx {

std::uint16_t virtualKeyCode(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<std::uint16_t>(qtKey);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(112 + (qtKey - Qt::Key_F1));
    static constexpr std::array<std::pair<int, std::uint16_t>, 24> named = { {
        { Qt::Key_Backspace, 8 }, { Qt::Key_Tab, 9 }, { Qt::Key_Backtab, 9 }, { Qt::Key_Return, 13 },
        { Qt::Key_Enter, 13 }, { Qt::Key_Shift, 16 }, { Qt::Key_Control, 17 }, { Qt::Key_Alt, 18 },
        { Qt::Key_Pause, 19 }, { Qt::Key_Escape, 27 }, { Qt::Key_Space, 32 }, { Qt::Key_PageUp, 33 },
        { Qt::Key_PageDown, 34 }, { Qt::Key_End, 35 }, { Qt::Key_Home, 36 }, { Qt::Key_Left, 37 },
        { Qt::Key_Up, 38 }, { Qt::Key_Right, 39 }, { Qt::Key_Down, 40 }, { Qt::Key_Insert, 45 },
        { Qt::Key_Delete, 46 }, { Qt::Key_Plus, 107 }, { Qt::Key_Minus, 109 }, { Qt::Key_Asterisk, 106 },
    } };
    for (const auto& [key, code] : named)
        if (key == qtKey)
            return code;
    return 0;
}

}  // namespace omx
