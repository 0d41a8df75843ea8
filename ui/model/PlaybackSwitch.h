#pragma once

#include "model/Command.h"

#include <array>

namespace omx {

// The playback options of the "Playback" menu, each stored as a setting of
// the same name and switched by its command.
enum class PlaybackSwitch { Random, RepeatItem, RepeatList, ManualAdvance, PlayAtStartup };

struct PlaybackSwitchEntry {
    PlaybackSwitch option;
    const char* setting;
    Command command;
};

inline constexpr std::array<PlaybackSwitchEntry, 5> kPlaybackSwitches { {
    { PlaybackSwitch::Random, "Random", Command::Random },
    { PlaybackSwitch::RepeatItem, "RepeatItem", Command::RepeatItem },
    { PlaybackSwitch::RepeatList, "RepeatList", Command::RepeatList },
    { PlaybackSwitch::ManualAdvance, "ManualAdvance", Command::ManualAdvance },
    { PlaybackSwitch::PlayAtStartup, "PlayAtStartup", Command::PlayAtStartup },
} };

constexpr const PlaybackSwitchEntry& playbackSwitchEntry(PlaybackSwitch option)
{
    return kPlaybackSwitches[static_cast<std::size_t>(option)];
}

}  // namespace omx
