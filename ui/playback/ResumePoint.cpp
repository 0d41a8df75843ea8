/*
 * Keeps the playing item's path and position in the settings at quitting, and at a start plays
 * that item from there when the playlist's current item is still the same path.
 */
#include "playback/ResumePoint.h"

#include "ListItems.h"
#include "OmList.h"
#include "Settings.h"
#include "common/mSettings.h"
#include "model/PlayerState.h"
#include "playback/mPlayback.h"

#include <string>

namespace omx::ResumePoint {

namespace {

constexpr const char* kOption = "ResumePosition";
constexpr const char* kItem = "ResumeItem";
constexpr const char* kAt = "ResumeAt";

bool enabled()
{
    // A setting that gives no boolean counts as on.
    return settingToBoolean(mSettings::ReadSetting(kOption, "True")).value_or(true);
}

}  // namespace

void store(const PlayerState& state)
{
    const bool keep = enabled() && state.seekable() && state.position() > 0;
    mSettings::WriteSetting(kItem, keep ? state.path() : std::string());
    mSettings::WriteSetting(kAt, keep ? std::to_string(state.position()) : std::string("0"));
}

bool resume(OmList& list)
{
    if (!enabled())
        return false;
    const int at = mSettings::ReadInteger(kAt, 0);
    const ListItems& items = list.items();
    const std::int32_t current = items.ListCurrent();
    // A kept position of 0 or less, or no valid current item, resumes nothing.
    if (at <= 0 || current < 0 || current >= items.ListCount())
        return false;
    if (mSettings::ReadSetting(kItem, "") != items.ListData(current))
        return false;
    // The seek runs only when the item started, yet true is returned even when it did not.
    if (mPlayback::PlayCurrent())
        mPlayback::SeekTo(at);
    return true;
}

}  // namespace omx::ResumePoint
