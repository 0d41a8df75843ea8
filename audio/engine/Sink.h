#pragma once

#include <cstdint>

namespace omx::audio {

// Where a playing channel's samples go: one stream of the output device, in
// the channel's own rate and channel count (the sound server mixes streams).
// The channel paces itself by what the device holds, so a write only waits
// when the device has less room than it said.
class Sink {
public:
    virtual ~Sink() = default;
    // Queues interleaved float frames. False when the device failed (the
    // sound server went away); the sink has logged why.
    virtual bool write(const float* interleaved, int frames) = 0;
    // Drops what is queued but not played yet (pause, seek, stop).
    virtual void flush() = 0;
    // Frames queued but not heard yet; 0 when the device cannot tell.
    virtual int64_t latencyFrames() = 0;
};

enum class OutputKind { PulseAudio, Alsa, NoSound };

}  // namespace omx::audio
