#pragma once

#include "KeptThread.h"
#include "Source.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace omx::audio {

// Decodes a file ahead on a thread of its own, half a second at a time,
// keeping up to a second ready. The playing thread tops the device up when
// it holds 100 ms; on a busy machine a decode there could take longer than
// that and the sound broke off. A decoder run in half-second steps also
// finds its code and tables in the cache: decoding an MP3 in the playing
// thread's small steps cost about a third more. Tempo, pitch, effects and
// volume come after this, step by step as before, so a change is heard as
// soon as ever.
class ReadAheadSource final : public Source {
public:
    explicit ReadAheadSource(std::unique_ptr<Source> inner);
    ~ReadAheadSource() override;
    ReadAheadSource(const ReadAheadSource&) = delete;
    ReadAheadSource& operator=(const ReadAheadSource&) = delete;

    // Waits only when the thread has fallen behind.
    int read(float* interleaved, int frames) override;
    // Waits for a step being decoded, then drops what was read ahead.
    bool seek(int64_t frame) override;
    int64_t lengthFrames() const override { return m_inner->lengthFrames(); }
    int sampleRate() const override { return m_inner->sampleRate(); }
    int channels() const override { return m_inner->channels(); }
    SoundFormat originalFormat() const override { return m_inner->originalFormat(); }
    void interrupt() override;

private:
    void decodeAhead();
    size_t readySamples() const;  // with m_mutex held

    std::unique_ptr<Source> m_inner;
    const size_t m_channels;
    const size_t m_stepFrames;
    // Held while the inner source decodes or seeks, taken before m_mutex.
    std::mutex m_innerMutex;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<float>> m_steps;  // decoded, not handed out yet
    size_t m_taken = 0;  // samples of the first step handed out already
    bool m_ended = false;  // the inner source gave its last frame
    bool m_quit = false;
    uint64_t m_seeks = 0;  // a step decoded before a seek is dropped
    KeptThread m_thread;
};

// A source that knows its length (a file) reading ahead; a live stream as it
// is, since reading ahead would hold back its first sound until half a
// second has arrived.
std::unique_ptr<Source> readingAhead(std::unique_ptr<Source> source);

}  // namespace omx::audio
