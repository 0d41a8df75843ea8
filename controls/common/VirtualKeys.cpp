#include "VirtualKeys.h"

#include <QKeyEvent>

namespace omx {

namespace {

std::int16_t namedKeyCode(int key, bool keypad)
{
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 9;
    case Qt::Key_Clear:
        return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Asterisk:
        return keypad ? 106 : 0;
    case Qt::Key_Plus:
        return keypad ? 107 : 0;
    case Qt::Key_Minus:
        return keypad ? 109 : 0;
    default:
        return 0;
    }
}

}  // namespace

std::int16_t virtualKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::int16_t>(key);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return static_cast<std::int16_t>(keypad ? 96 + (key - Qt::Key_0) : key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::int16_t>(112 + (key - Qt::Key_F1));
    if (const std::int16_t named = namedKeyCode(key, keypad); named != 0)
        return named;
    // With Shift the number row reports its symbols ("!" for Shift+1 on a US
    // layout, "§" for Shift+3 on a German one), so shortcuts like "Shift+1"
    // are recognised by the key's place instead: X11 and Wayland number the
    // keys "1" to "9" and "0" 10 to 19 on every layout.
    const quint32 scanCode = event.nativeScanCode();
    if (scanCode >= 10 && scanCode <= 18)
        return static_cast<std::int16_t>('1' + (scanCode - 10));
    if (scanCode == 19)
        return '0';
    return 0;
}

}  // namespace omx
