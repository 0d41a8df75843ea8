#pragma once

#include "ReplayGain.h"

#include <cstdint>

namespace omx::audio {

struct SoundFormat {
    int rate = 0;
    int channels = 0;
    bool operator==(const SoundFormat&) const = default;
};

// A decoder: hands out interleaved float samples in its own rate and
// channel count, from the start of the piece to its end.
class Source {
public:
    virtual ~Source() = default;
    // Fills up to frames frames (a frame is one sample per channel); returns
    // how many it wrote, 0 at the end.
    virtual int read(float* interleaved, int frames) = 0;
    // Moves to a place given in frames from the start; false when the source
    // cannot seek there.
    virtual bool seek(int64_t frame) = 0;
    // The whole length in frames, 0 when unknown (a live stream). A stream's
    // length may become known while it plays; any thread may ask, also
    // while another reads.
    virtual int64_t lengthFrames() const = 0;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // The rate and channel count of the piece itself: other than the ones it
    // hands out when it is converted for a stream of another format.
    virtual SoundFormat originalFormat() const { return { sampleRate(), channels() }; }
    // Makes a read that waits (on the network) give up at once; may be called
    // from any thread. The source is of no further use afterwards.
    virtual void interrupt() { }
    // What the piece's tags say of its loudness, set by whoever opens it.
    const ReplayGain& replayGain() const { return m_replayGain; }
    void setReplayGain(const ReplayGain& gain) { m_replayGain = gain; }

private:
    ReplayGain m_replayGain;
};

}  // namespace omx::audio
