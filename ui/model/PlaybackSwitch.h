#pragma once

#include <array>

namespace omx {

// The playback options of the "Playback" menu, each stored as a setting of
// the same name.
enum class PlaybackSwitch { Random, RepeatItem, RepeatList, ManualAdvance, PlayAtStartup };

struct PlaybackSwitchSpec {
    PlaybackSwitch option;
    const char* setting;
};

inline constexpr std::array<PlaybackSwitchSpec, 5> kPlaybackSwitches { {
    { PlaybackSwitch::Random, "Random" },
    { PlaybackSwitch::RepeatItem, "RepeatItem" },
    { PlaybackSwitch::RepeatList, "RepeatList" },
    { PlaybackSwitch::ManualAdvance, "ManualAdvance" },
    { PlaybackSwitch::PlayAtStartup, "PlayAtStartup" },
} };

}  // namespace omx
