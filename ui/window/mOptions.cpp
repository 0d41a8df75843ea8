#include "window/mOptions.h"

#include "OmPopupMenu.h"
#include "OmToogle.h"
#include "Settings.h"
#include "common/mSettings.h"
#include "playback/mPlayback.h"
#include "window/frmMAIN.h"

#include <QWindow>

namespace omx::mOptions {

namespace {

struct Switch {
    const char* menuKey;
    const char* setting;
    bool mPlayback::PlaybackFlags::*flag;
};

constexpr Switch kRandom { "kPRdm", "Random", &mPlayback::PlaybackFlags::Random };
constexpr Switch kRepeatItem { "kPRpI", "RepeatItem", &mPlayback::PlaybackFlags::RepeatItem };
constexpr Switch kRepeatList { "kPRpP", "RepeatList", &mPlayback::PlaybackFlags::RepeatList };
constexpr Switch kManualAdvance { "kPMA", "ManualAdvance", &mPlayback::PlaybackFlags::ManualAdvance };
constexpr Switch kPlayAtStartup { "kPPAS", "PlayAtStartup", &mPlayback::PlaybackFlags::PlayAtStartup };

void checkMenuItem(const char* key, bool value)
{
    frmMAIN* form = frmMAIN::instance();
    if (form != nullptr && form->hMenu)
        form->hMenu->Checked(form->hMenu->IndexForKey(QString::fromLatin1(key)), value);
}

void setSwitch(const Switch& option, bool value)
{
    mPlayback::flags().*option.flag = value;
    checkMenuItem(option.menuKey, value);
    mSettings::WriteSetting(option.setting, booleanToSetting(value));
}

}  // namespace

void RestorePlaybackFlags()
{
    for (const Switch& option : { kRandom, kRepeatItem, kRepeatList, kManualAdvance, kPlayAtStartup }) {
        const bool value = settingToBoolean(mSettings::ReadSetting(option.setting, "False")).value_or(false);
        mPlayback::flags().*option.flag = value;
        checkMenuItem(option.menuKey, value);
    }
}

void SetTopMost(bool value)
{
    frmMAIN* form = frmMAIN::instance();
    if (form != nullptr) {
        SetAlwaysOnTop(*form, value);
        checkMenuItem("kTMst", value);
        form->tglSkin[0]->Value(value);
    }
    mSettings::WriteSetting("TopMost", booleanToSetting(value));
}

void SetHideInSystray(bool value)
{
    checkMenuItem("kHIS", value);
    mSettings::WriteSetting("HideInSystray", booleanToSetting(value));
}

void SetPlayAtStartup(bool value)
{
    setSwitch(kPlayAtStartup, value);
}

void SetManualAdvance(bool value)
{
    setSwitch(kManualAdvance, value);
}

void SetRandom(bool value)
{
    setSwitch(kRandom, value);
}

void SetRepeatItem(bool value)
{
    setSwitch(kRepeatItem, value);
}

void SetRepeatList(bool value)
{
    setSwitch(kRepeatList, value);
}

void SetAlwaysOnTop(frmMAIN& window, bool onTop)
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
