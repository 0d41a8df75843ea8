/*
 * Maps playlist key presses and releases to commands. A first switch takes the keys that work
 * whatever modifier is held. A second switch takes the letter keys, and only when no modifier is
 * held.
 */
#include "model/KeyCommands.h"

#include "VirtualKeys.h"

namespace omx {

namespace {

// Seconds one press of a step key moves the track.
int stepSeconds(std::int16_t shift)
{
    // Compared with ==, so every other shift value, none included, gives 3 seconds.
    if (shift == ShiftBit::Ctrl)
        return 6;
    if (shift == ShiftBit::Shift)
        return 12;
    return 3;
}

}  // namespace

std::optional<CommandCall> playlistKeyDown(std::int16_t keyCode, std::int16_t shift)
{
    switch (keyCode) {
    case VirtualKey::Enter:
        return CommandCall { Command::PlaySelected };
    case VirtualKey::PadPlus:
        return CommandCall { Command::VolumeUp };
    case VirtualKey::PadMinus:
        return CommandCall { Command::VolumeDown };
    case VirtualKey::Left:
        // Left negates the step: with Shift held the argument is -12.
        return CommandCall { Command::HoldAndSeek, -stepSeconds(shift) };
    case VirtualKey::Right:
        return CommandCall { Command::HoldAndSeek, stepSeconds(shift) };
    default:
        break;
    }
    // A letter with any modifier runs nothing here, so Ctrl+C, for one, is left to others.
    if (shift != 0)
        return std::nullopt;
    switch (keyCode) {
    case 'Z':
        return CommandCall { Command::Previous };
    case 'X':
        return CommandCall { Command::Play };
    case 'C':
        return CommandCall { Command::Pause };
    case 'V':
        return CommandCall { Command::Stop };
    case 'B':
        return CommandCall { Command::Next };
    default:
        return std::nullopt;
    }
}

std::optional<CommandCall> playlistKeyUp(std::int16_t keyCode)
{
    // Either arrow's release sends argument 0, which HoldAndSeek takes as resume.
    if (keyCode == VirtualKey::Left || keyCode == VirtualKey::Right)
        return CommandCall { Command::HoldAndSeek, 0 };
    return std::nullopt;
}

}  // namespace omx
