#include "window/mOptions.h"

#include "Impulses.h"
#include "Settings.h"
#include "common/mSettings.h"
#include "common/mVisualizer.h"
#include "model/Commands.h"
#include "model/PlayerState.h"

#include <QWidget>
#include <QWindow>

namespace omx::mOptions {

namespace {

bool storedSwitch(const char* key)
{
    return settingToBoolean(mSettings::ReadSetting(key, "False")).value_or(false);
}

// The commands in the order of the audio cell's numbers, with their settings.
constexpr std::pair<Command, const char*> kReplayGainModes[] = {
    { Command::ReplayGainOff, "Off" },
    { Command::ReplayGainTrack, "Track" },
    { Command::ReplayGainAlbum, "Album" },
};

// The check marks and the audio cell follow the mode; returns its setting.
const char* applyReplayGain(Commands& commands, Command mode)
{
    const char* chosen = "Off";
    for (int32_t number = 0; const auto& [command, setting] : kReplayGainModes) {
        commands.setChecked(command, command == mode);
        if (command == mode) {
            mVisualizer::sendBrainValue(IMPULSE_SET_REPLAY_GAIN, number);
            chosen = setting;
        }
        ++number;
    }
    return chosen;
}

}  // namespace

void RestoreWindowOptions(Commands& commands)
{
    commands.setChecked(Command::TopMost, storedSwitch("TopMost"));
    commands.setChecked(Command::HideInSystray, storedSwitch("HideInSystray"));
}

void RestorePlaybackSwitches(PlayerState& state, Commands& commands)
{
    for (const PlaybackSwitchEntry& entry : kPlaybackSwitches) {
        const bool value = storedSwitch(entry.setting);
        state.setSwitch(entry.option, value);
        commands.setChecked(entry.command, value);
    }
}

void SetPlaybackSwitch(PlayerState& state, Commands& commands, PlaybackSwitch option, bool value)
{
    state.setSwitch(option, value);
    const PlaybackSwitchEntry& entry = playbackSwitchEntry(option);
    commands.setChecked(entry.command, value);
    mSettings::WriteSetting(entry.setting, booleanToSetting(value));
}

void SetTopMost(QWidget& window, Commands& commands, bool value)
{
    SetAlwaysOnTop(window, value);
    commands.setChecked(Command::TopMost, value);
    mSettings::WriteSetting("TopMost", booleanToSetting(value));
}

void RestoreReplayGain(Commands& commands)
{
    const std::string stored = mSettings::ReadSetting("ReplayGain", "Off");
    Command mode = Command::ReplayGainOff;
    for (const auto& [command, setting] : kReplayGainModes) {
        if (QString::fromStdString(stored).compare(QLatin1String(setting), Qt::CaseInsensitive) == 0)
            mode = command;
    }
    // A first start writes only the keys it always wrote.
    applyReplayGain(commands, mode);
}

void SetReplayGain(Commands& commands, Command mode)
{
    mSettings::WriteSetting("ReplayGain", applyReplayGain(commands, mode));
}

void SetHideInSystray(Commands& commands, bool value)
{
    commands.setChecked(Command::HideInSystray, value);
    mSettings::WriteSetting("HideInSystray", booleanToSetting(value));
}

void SetAlwaysOnTop(QWidget& window, bool onTop)
{
    // Changing the widget's flags would re-create its native window under a
    // new id, the id the host gave a later start to find the player by; the
    // existing native window takes the flag as it is.
    if (QWindow* handle = window.windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
        window.overrideWindowFlags(handle->flags());
    } else {
        window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
}

}  // namespace omx::mOptions
