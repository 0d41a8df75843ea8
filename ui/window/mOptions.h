#pragma once

namespace omx {

class frmMAIN;

// The option switches: each sets its flag, its menu item's check mark and
// its setting ("True"/"False").
namespace mOptions {

// Reads the five playback flags and sets their menu items' check marks.
void RestorePlaybackFlags();

void SetTopMost(bool value);
void SetHideInSystray(bool value);
void SetPlayAtStartup(bool value);
void SetManualAdvance(bool value);
void SetRandom(bool value);
void SetRepeatItem(bool value);
void SetRepeatList(bool value);

// Puts the window into or out of the band above other windows, leaving its
// place, size, visibility and native window as they were.
void SetAlwaysOnTop(frmMAIN& window, bool onTop);

}  // namespace mOptions

}  // namespace omx
