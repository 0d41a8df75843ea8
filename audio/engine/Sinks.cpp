#include "Sink.h"

#include <alsa/asoundlib.h>
#include <pulse/simple.h>

#include <thread>

namespace omx::audio {

namespace {

class PulseSink final : public Sink {
public:
    static std::unique_ptr<Sink> open(int rate, int channels, std::chrono::milliseconds buffer)
    {
        const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(rate), static_cast<uint8_t>(channels)};
        const auto bytes = static_cast<uint32_t>(static_cast<int64_t>(rate) * channels * 4 * buffer.count() / 1000);
        const pa_buffer_attr attributes{static_cast<uint32_t>(-1), bytes, static_cast<uint32_t>(-1),
                                        static_cast<uint32_t>(-1), static_cast<uint32_t>(-1)};
        int error = 0;
        pa_simple* stream = pa_simple_new(nullptr, "Ombrix", PA_STREAM_PLAYBACK, nullptr, "Music", &format, nullptr,
                                          &attributes, &error);
        if (stream == nullptr)
            return nullptr;
        return std::unique_ptr<Sink>(new PulseSink(stream, rate, channels));
    }
    ~PulseSink() override { pa_simple_free(m_stream); }

    bool write(const float* interleaved, int frames) override
    {
        const size_t bytes = static_cast<size_t>(frames) * static_cast<size_t>(m_channels) * sizeof(float);
        return pa_simple_write(m_stream, interleaved, bytes, nullptr) == 0;
    }
    void flush() override { pa_simple_flush(m_stream, nullptr); }
    void drain() override { pa_simple_drain(m_stream, nullptr); }
    int64_t latencyFrames() override
    {
        const pa_usec_t latency = pa_simple_get_latency(m_stream, nullptr);
        return static_cast<int64_t>(latency) * m_rate / 1'000'000;
    }

private:
    PulseSink(pa_simple* stream, int rate, int channels) : m_stream(stream), m_rate(rate), m_channels(channels) {}
    pa_simple* m_stream;
    int m_rate;
    int m_channels;
};

class AlsaSink final : public Sink {
public:
    static std::unique_ptr<Sink> open(int rate, int channels, std::chrono::milliseconds buffer)
    {
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0)
            return nullptr;
        if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_FLOAT_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                               static_cast<unsigned>(channels), static_cast<unsigned>(rate), 1,
                               static_cast<unsigned>(buffer.count() * 1000)) < 0) {
            snd_pcm_close(pcm);
            return nullptr;
        }
        return std::unique_ptr<Sink>(new AlsaSink(pcm, channels));
    }
    ~AlsaSink() override { snd_pcm_close(m_pcm); }

    bool write(const float* interleaved, int frames) override
    {
        while (frames > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, interleaved, static_cast<snd_pcm_uframes_t>(frames));
            if (written < 0)
                written = snd_pcm_recover(m_pcm, static_cast<int>(written), 1);
            if (written < 0)
                return false;
            frames -= static_cast<int>(written);
            interleaved += written * m_channels;
        }
        return true;
    }
    void flush() override
    {
        snd_pcm_drop(m_pcm);
        snd_pcm_prepare(m_pcm);
    }
    void drain() override { snd_pcm_drain(m_pcm); }
    int64_t latencyFrames() override
    {
        snd_pcm_sframes_t delay = 0;
        return snd_pcm_delay(m_pcm, &delay) == 0 ? delay : 0;
    }

private:
    AlsaSink(snd_pcm_t* pcm, int channels) : m_pcm(pcm), m_channels(channels) {}
    snd_pcm_t* m_pcm;
    int m_channels;
};

// The no-sound device: consumes samples at the pace they would be heard, so
// positions advance and tracks end on a machine without sound.
class SilentSink final : public Sink {
public:
    explicit SilentSink(int rate) : m_rate(rate) {}

    bool write(const float*, int frames) override
    {
        const auto now = std::chrono::steady_clock::now();
        if (m_due < now)
            m_due = now;
        m_due += std::chrono::microseconds(static_cast<int64_t>(frames) * 1'000'000 / m_rate);
        // Stays one buffer ahead, as a device would.
        std::this_thread::sleep_until(m_due - kAhead);
        return true;
    }
    void flush() override { m_due = std::chrono::steady_clock::now(); }
    void drain() override { std::this_thread::sleep_until(m_due); }
    int64_t latencyFrames() override
    {
        const auto ahead = m_due - std::chrono::steady_clock::now();
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(ahead).count();
        return micros > 0 ? micros * m_rate / 1'000'000 : 0;
    }

private:
    static constexpr std::chrono::milliseconds kAhead{100};
    int m_rate;
    std::chrono::steady_clock::time_point m_due = std::chrono::steady_clock::now();
};

}  // namespace

std::optional<OutputKind> findRealOutput()
{
    if (PulseSink::open(44100, 2, std::chrono::milliseconds(100)))
        return OutputKind::PulseAudio;
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0) {
        snd_pcm_close(pcm);
        return OutputKind::Alsa;
    }
    return std::nullopt;
}

std::unique_ptr<Sink> openSink(OutputKind kind, int rate, int channels, std::chrono::milliseconds buffer)
{
    switch (kind) {
    case OutputKind::PulseAudio:
        return PulseSink::open(rate, channels, buffer);
    case OutputKind::Alsa:
        return AlsaSink::open(rate, channels, buffer);
    case OutputKind::NoSound:
        return std::make_unique<SilentSink>(rate);
    }
    return nullptr;
}

}  // namespace omx::audio
