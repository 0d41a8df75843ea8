#pragma once

namespace omx {

class OmList;
class PlayerState;

// Where playback was when the player quit, so that the next start without a
// command line and with "PlayAtStartup" on goes on from there: the item
// ("ResumeItem", its path) and the position in whole seconds ("ResumeAt")
// in the settings file. The setting "ResumePosition" (on by default)
// switches it; off, every start plays its item from the beginning.
namespace ResumePoint {

// At quitting: keeps the item playing or paused and its position; forgets
// them when nothing plays, when the track has no length (a stream) or when
// the option is off.
void store(const PlayerState& state);

// At a start: plays the playlist's current item from the kept position when
// that item is the one kept: true. False, with nothing played, otherwise.
bool resume(OmList& list);

}  // namespace ResumePoint

}  // namespace omx
