#pragma once

#include <string>

namespace omx::mPlayback {

// The playback options, read at loading and changed by their setters.
struct PlaybackFlags {
    bool Random = false;
    bool RepeatItem = false;
    bool RepeatList = false;
    bool ManualAdvance = false;
    bool PlayAtStartup = false;
};
PlaybackFlags& flags();

// Playing: each sends its impulse to the audio cell through the Brain.
// A track of known length is followed by a 50 ms poll timer that moves the
// position slider and, when the track has ended, plays the next item (or
// stops, with manual advance). Next and previous go in list order or, with
// Random, through a history of the items drawn so far: previous steps back
// through it, next steps forward again before drawing anything new.
bool PlayFile(const std::string& path);
bool PlayCurrent();
void PlayNext();
void PlayPrevious();
void TogglePause();
// Holds the track for a keyboard step seek; the poll timer keeps running
// but its ticks do nothing until TogglePause resumes.
void PausePlayback();
void StopPlayback();
void SeekTo(int seconds);
void UpdatePosition();
void ResetRandomHistory();
// The poll timer's tick.
void PollPlayback();
// Whether the poll timer follows a track: set by a start of known length,
// inverted by TogglePause, cleared by pause and stop.
bool isFollowing();
bool isPollTimerRunning();

// The volume (0..100) and the seven effects take a slider position, keep
// it in the slider's range, store it and tell the audio cell.
void SetVolume(int value);
void SetTempo(int value);
void SetPitch(int value);
void SetEcho(int value);
void SetReverb(int value);
void SetBass(int value);
void SetMid(int value);
void SetTreble(int value);

}  // namespace omx::mPlayback
