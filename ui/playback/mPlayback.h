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

// Playing: each sends its impulse to the audio cell through the Brain. The
// poll timer that follows a track and advances at its end, and random order,
// come with the playback control itself; until then the position slider
// shows only where a seek put it.
bool PlayFile(const std::string& path);
bool PlayCurrent();
void PlayNext();
void PlayPrevious();
void TogglePause();
void PausePlayback();
void StopPlayback();
void SeekTo(int seconds);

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
