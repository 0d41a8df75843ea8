#pragma once

#include "Source.h"

#include <memory>
#include <vector>

namespace omx::audio {

// Reads a file ahead in half-second steps. The playing thread wakes every
// tenth of a second or so, and a decoder called that seldom finds its code
// and tables out of the cache each time: decoding an MP3 that way costs
// about a third more than in one run. Tempo, pitch, effects and volume come
// after this, step by step as before, so a change is heard as soon as ever.
class ReadAheadSource final : public Source {
public:
    explicit ReadAheadSource(std::unique_ptr<Source> inner);

    int read(float* interleaved, int frames) override;
    bool seek(int64_t frame) override;
    int64_t lengthFrames() const override { return m_inner->lengthFrames(); }
    int sampleRate() const override { return m_inner->sampleRate(); }
    int channels() const override { return m_inner->channels(); }
    void interrupt() override { m_inner->interrupt(); }

private:
    std::unique_ptr<Source> m_inner;
    std::vector<float> m_buffer;
    size_t m_start = 0;  // first sample not handed out
    size_t m_end = 0;  // end of the samples read
    bool m_ended = false;
};

// A source that knows its length (a file) reading ahead; a live stream as it
// is, since reading ahead would hold back its first sound until half a
// second has arrived.
std::unique_ptr<Source> readingAhead(std::unique_ptr<Source> source);

}  // namespace omx::audio
