#pragma once

#include "model/Command.h"

#include <cstdint>
#include <optional>

namespace omx {

// A command and its argument.
struct CommandCall {
    Command command;
    int argument = 0;
};

// What a key runs in the playlist, as the list reports it (key code and
// Shift bits): Enter plays the selection, the keypad's + and - move the
// volume, Left and Right hold the track and step it while down (Ctrl 6 s,
// Shift 12 s, otherwise 3 s), and Z X C V B without a modifier are previous,
// play, pause, stop and next.
std::optional<CommandCall> playlistKeyDown(std::int16_t keyCode, std::int16_t shift);
// Letting go of Left or Right resumes the track.
std::optional<CommandCall> playlistKeyUp(std::int16_t keyCode);

}  // namespace omx
