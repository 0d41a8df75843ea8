#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace omx {

class OmHotKeys;

// The process's system-wide key grabs on the X server: a combination of a
// key code (its letter or digit, F1 = 112 ... F24 = 135, Page Up = 33, ...)
// and modifiers (1 Alt, 2 Ctrl, 4 Shift, 8 the logo key) is grabbed on the
// root window, whichever window has the focus, together with its variants
// with Caps Lock, Num Lock and both on. A press of it calls the owner's
// WM_HOTKEY with the grab's id as wParam and modifiers | key << 16 as
// lParam, from the event loop.
class KeyGrabs {
public:
    struct Failure {
        // The X server's text for its error, empty when it gave none (no
        // X server, a key it has no key for).
        QString systemText;
    };
    // window: the window the keys belong to; its screen's root is grabbed.
    // Fails when another client, or another id of this process, holds the
    // combination.
    static std::optional<Failure> Grab(
        OmHotKeys& owner, std::int32_t window, std::uint16_t id, std::int32_t modifiers, std::int32_t key);
    static void Release(std::uint16_t id);
};

}  // namespace omx
