#pragma once

#include "model/Command.h"
#include "model/PlaybackSwitch.h"

class QWidget;

namespace omx {

class Commands;
class PlayerState;

// The option switches: each sets its state, its command's check mark and
// its setting ("True"/"False").
namespace mOptions {

// The window's options as stored: "Always on top" and "Minimize in systray".
void RestoreWindowOptions(Commands& commands);
// Reads the five playback switches into the state and the check marks.
void RestorePlaybackSwitches(PlayerState& state, Commands& commands);
void SetPlaybackSwitch(PlayerState& state, Commands& commands, PlaybackSwitch option, bool value);
void SetTopMost(QWidget& window, Commands& commands, bool value);
void SetHideInSystray(Commands& commands, bool value);
// Each file's level by its loudness tags ("ReplayGain": "Off", "Track" or
// "Album"), told to the audio cell, with the check marks.
void RestoreReplayGain(Commands& commands);
void SetReplayGain(Commands& commands, Command mode);
// Puts the window into or out of the band above other windows, leaving its
// place, size, visibility and native window as they were.
void SetAlwaysOnTop(QWidget& window, bool onTop);

}  // namespace mOptions

}  // namespace omx
