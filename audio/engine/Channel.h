#pragma once

#include "Sink.h"
#include "Source.h"

#include <array>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace soundtouch {
class SoundTouch;
}

namespace omx::audio {

enum class Activity { Stopped, Playing, Stalled, Paused };

// What a channel needs of the open output to play.
struct OutputSettings {
    OutputKind kind;
    std::chrono::milliseconds bufferLength;
    std::chrono::milliseconds updatePeriod;
};

// A tempo channel over a decoding source, which it owns and frees with it.
// Tempo and pitch go through SoundTouch; positions and lengths stay in the
// source's timeline: a 10 s file is 10 s long at any tempo. While it plays,
// a thread of its own decodes and feeds a stream of the output device.
class Channel {
public:
    static constexpr int kSpectrumSize = 512;

    explicit Channel(std::unique_ptr<Source> source);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Decodes without playing, as fast as it goes; for a channel that is not playing.
    int read(float* interleaved, int frames);

    bool play(const OutputSettings& output, bool restart);
    void pause();
    void stop();
    Activity activity() const;

    void setVolume(int volume);
    void setTempo(float percent);
    void setPitch(float semitones);

    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }
    int64_t lengthFrames() const { return m_length; }
    int64_t positionFrames() const;
    bool setPositionFrames(int64_t frame);

    // The last kSpectrumSize frames that were played, mixed to mono.
    std::vector<float> recentSamples() const;

private:
    int process(float* interleaved, int frames);
    // Both with the mutex held.
    int64_t heardFrames() const;
    bool rewindTo(int64_t frame);
    void playLoop();
    void remember(const float* interleaved, int frames);
    bool neutral() const;

    const int m_rate;
    const int m_channels;
    const int64_t m_length;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unique_ptr<Source> m_source;
    std::unique_ptr<soundtouch::SoundTouch> m_tempo;
    float m_tempoFactor = 1.0F;
    float m_pitchSemitones = 0.0F;
    float m_gain = 1.0F;
    int64_t m_sourceFrames = 0;  // frames taken from the source
    Activity m_activity = Activity::Stopped;
    bool m_flushPending = false;
    bool m_quit = false;
    int64_t m_latencyFrames = 0;  // queued at the device after the last write
    std::array<float, kSpectrumSize> m_recent{};
    size_t m_recentNext = 0;

    std::unique_ptr<Sink> m_sink;
    OutputSettings m_output{};
    std::thread m_thread;
};

}  // namespace omx::audio
