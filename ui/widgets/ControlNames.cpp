/*
 * Gives each button, toggle, frame, slider and playback status a fixed English name, the same
 * whatever the skin, from tables indexed by the enum's value.
 */
#include "widgets/ControlNames.h"

#include "model/Effects.h"

#include <array>

namespace omx {

QString controlName(Button button)
{
    // at() throws std::out_of_range for a value past the table instead of reading outside it.
    static const std::array<const char*, kButtonCount> names { "Close", "Minimise", "Menu", "Previous", "Play", "Pause",
        "Stop", "Next", "Add", "Remove", "Misc", "Playlists", "Reset all effects" };
    return QString::fromLatin1(names.at(static_cast<std::size_t>(button)));
}

QString controlName(Toggle toggle)
{
    static const std::array<const char*, kToggleCount> names { "Always on top", "Lyrics", "Audio effects",
        "File information" };
    return QString::fromLatin1(names.at(static_cast<std::size_t>(toggle)));
}

QString controlName(Frame frame)
{
    static const std::array<const char*, kFrameCount> names { "Lyrics", "File browser", "File types", "Audio effects",
        "File information", "Search" };
    return QString::fromLatin1(names.at(static_cast<std::size_t>(frame)));
}

QString sliderName(std::size_t index)
{
    // Any index of 3 or more is clamped to FirstEffect, so it falls to default and is looked up as
    // an effect: index 4 gives effect 1.
    switch (static_cast<Slider>(std::min(index, static_cast<std::size_t>(Slider::FirstEffect)))) {
    case Slider::Position:
        return QStringLiteral("Position");
    case Slider::Volume:
        return QStringLiteral("Volume");
    case Slider::Lyrics:
        return QStringLiteral("Lyrics scroll");
    default:
        break;
    }
    const std::size_t effect = index - static_cast<std::size_t>(Slider::FirstEffect);
    // Past the effects table the name is empty.
    if (effect >= kEffects.size())
        return {};
    // The frame's label without its " = ": "Tempo".
    return QString::fromLatin1(kEffects.at(effect).label).section(QLatin1Char(' '), 0, 0);
}

QString statusName(PlayerState::Status status)
{
    switch (status) {
    case PlayerState::Status::Playing:
        return QStringLiteral("Playing");
    case PlayerState::Status::Paused:
        return QStringLiteral("Paused");
    // Stopped shares the fall-through, so any value not listed also reads "Stopped".
    case PlayerState::Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

}  // namespace omx
