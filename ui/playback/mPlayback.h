#pragma once

#include "model/Effects.h"

#include <string>

namespace omx {

class OmList;
class PlayerState;

// The playback controller: sends each operation to the audio cell through
// the Brain and keeps the player state up to date. It works on the
// playlist's items and never on the window, which follows the state.
namespace mPlayback {

// The state to keep and the playlist to play from, for as long as the list
// exists; until then every operation does nothing.
void Connect(PlayerState& state, OmList& playlist);

// Playing: each sends its impulse to the audio cell through the Brain.
// A track that starts is followed by a 50 ms poll timer that moves the
// position, learns a stream's length once the audio cell knows it, and,
// when the track has ended, plays the next item (or stops, with manual
// advance). An item that does not start leaves the player stopped; it is
// dimmed in the playlist until it plays, and the state tells why. Next and previous go in list order or, with
// Random, through a history of the items drawn so far: previous steps back
// through it, next steps forward again before drawing anything new.
bool PlayFile(const std::string& path);
bool PlayCurrent();
// Makes the selected item current and plays it.
void PlaySelected();
void PlayNext();
void PlayPrevious();
void TogglePause();
// Holds the track for a keyboard step seek; the poll timer keeps running
// but its ticks do nothing until TogglePause resumes.
void PausePlayback();
void StopPlayback();
void SeekTo(int seconds);
// Moves a track of known length by this many seconds from where it is.
void SeekBy(int seconds);
// The audio cell went on by itself into the item named to follow (the
// next one, as the switches choose it, told on every start and poll): it
// becomes the current item and the state follows it.
void FollowNextItem(const std::string& path);
void UpdatePosition();
void ResetRandomHistory();
// The poll timer's tick.
void PollPlayback();
// Whether the poll timer follows a track: set by a start, inverted by
// TogglePause, cleared by pause, stop and an item that does not start.
bool isFollowing();
bool isPollTimerRunning();
// While the window's 30 ms tick runs, the poll rides on it rather than
// waking the player on a timer of its own: the tick calls PollOnTick, which
// polls on the ticks nearest each 50 ms step.
void RidePollOnTick(bool riding);
void PollOnTick();

// The volume (0..100) and the effects take a slider position, keep it in
// range, store it and tell the audio cell.
void SetVolume(int value);
void SetEffect(Effect effect, int position);

}  // namespace mPlayback

}  // namespace omx
