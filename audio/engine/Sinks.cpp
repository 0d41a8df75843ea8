#include "Sinks.h"

#include "AudioLog.h"

#include <alsa/asoundlib.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>

namespace omx::audio {

namespace {

uint32_t bytesOf(std::chrono::milliseconds duration, int rate, int channels)
{
    return static_cast<uint32_t>(static_cast<int64_t>(rate) * channels * 4 * duration.count() / 1000);
}

// A stream on the sound server. It keeps the sound server's own timing: the
// server asks for more as it plays, and a write waits only for that.
class PulseSink final : public Sink {
public:
    static std::unique_ptr<Sink> open(
        int rate, int channels, std::chrono::milliseconds buffer, std::chrono::milliseconds start)
    {
        const pa_sample_spec format { PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(rate),
            static_cast<uint8_t>(channels) };
        // Starting once `start` is queued, rather than once the whole buffer
        // is, lets a channel that tops the buffer up in parts start at all.
        const pa_buffer_attr attributes { static_cast<uint32_t>(-1), bytesOf(buffer, rate, channels),
            bytesOf(start, rate, channels), static_cast<uint32_t>(-1), static_cast<uint32_t>(-1) };
        int error = 0;
        pa_simple* stream = pa_simple_new(
            nullptr, "Ombrix", PA_STREAM_PLAYBACK, nullptr, "Music", &format, nullptr, &attributes, &error);
        if (stream == nullptr) {
            qCWarning(audioLog, "The sound server refused a stream: %s", pa_strerror(error));
            return nullptr;
        }
        return std::unique_ptr<Sink>(new PulseSink(stream, rate, channels));
    }
    ~PulseSink() override { pa_simple_free(m_stream); }

    bool write(const float* interleaved, int frames) override
    {
        const size_t bytes = static_cast<size_t>(frames) * static_cast<size_t>(m_channels) * sizeof(float);
        int error = 0;
        const bool written = pa_simple_write(m_stream, interleaved, bytes, &error) == 0;
        // Once per run of failures: a server that went away fails every write.
        if (!written && !m_failing)
            qCWarning(audioLog, "Writing to the sound server failed: %s", pa_strerror(error));
        m_failing = !written;
        return written;
    }
    void flush() override { pa_simple_flush(m_stream, nullptr); }
    int64_t latencyFrames() override
    {
        int error = 0;
        const pa_usec_t latency = pa_simple_get_latency(m_stream, &error);
        if (latency == static_cast<pa_usec_t>(-1))
            return 0;
        return static_cast<int64_t>(latency) * m_rate / 1'000'000;
    }

private:
    PulseSink(pa_simple* stream, int rate, int channels)
        : m_stream(stream)
        , m_rate(rate)
        , m_channels(channels)
    {
    }
    pa_simple* m_stream;
    int m_rate;
    int m_channels;
    bool m_failing = false;
};

class AlsaSink final : public Sink {
public:
    static std::unique_ptr<Sink> open(
        int rate, int channels, std::chrono::milliseconds buffer, std::chrono::milliseconds start)
    {
        snd_pcm_t* pcm = nullptr;
        if (const int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0); error < 0) {
            qCWarning(audioLog, "ALSA's default device cannot be opened: %s", snd_strerror(error));
            return nullptr;
        }
        auto sink = std::unique_ptr<AlsaSink>(new AlsaSink(pcm, channels));
        if (const int error = snd_pcm_set_params(pcm, SND_PCM_FORMAT_FLOAT_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                static_cast<unsigned>(channels), static_cast<unsigned>(rate), 1,
                static_cast<unsigned>(buffer.count() * 1000));
            error < 0) {
            qCWarning(audioLog, "ALSA's default device refused %d Hz with %d channels: %s", rate, channels,
                snd_strerror(error));
            return nullptr;
        }
        // By default ALSA starts only with a full buffer, which a channel
        // topping it up in parts may never quite reach.
        snd_pcm_sw_params_t* software = nullptr;
        snd_pcm_sw_params_alloca(&software);
        if (snd_pcm_sw_params_current(pcm, software) < 0
            || snd_pcm_sw_params_set_start_threshold(
                   pcm, software, static_cast<snd_pcm_uframes_t>(std::max<int64_t>(1, rate * start.count() / 1000)))
                < 0
            || snd_pcm_sw_params(pcm, software) < 0) {
            qCWarning(audioLog, "ALSA's default device cannot be set to start early");
            return nullptr;
        }
        return sink;
    }
    ~AlsaSink() override { snd_pcm_close(m_pcm); }

    bool write(const float* interleaved, int frames) override
    {
        while (frames > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(m_pcm, interleaved, static_cast<snd_pcm_uframes_t>(frames));
            if (written < 0)
                written = snd_pcm_recover(m_pcm, static_cast<int>(written), 1);
            if (written < 0) {
                if (!m_failing)
                    qCWarning(audioLog, "Writing to ALSA's default device failed: %s",
                        snd_strerror(static_cast<int>(written)));
                m_failing = true;
                return false;
            }
            frames -= static_cast<int>(written);
            interleaved += written * m_channels;
        }
        m_failing = false;
        return true;
    }
    void flush() override
    {
        snd_pcm_drop(m_pcm);
        snd_pcm_prepare(m_pcm);
    }
    int64_t latencyFrames() override
    {
        snd_pcm_sframes_t delay = 0;
        return snd_pcm_delay(m_pcm, &delay) == 0 && delay > 0 ? delay : 0;
    }

private:
    AlsaSink(snd_pcm_t* pcm, int channels)
        : m_pcm(pcm)
        , m_channels(channels)
    {
    }
    snd_pcm_t* m_pcm;
    int m_channels;
    bool m_failing = false;
};

// The no-sound device: plays what it is given into nothing at the pace it
// would be heard, or speed times that, so positions advance and tracks end
// on a machine without sound. What it has left counts in the frames that
// would last as long: the channel paces itself by time, so at 1,000 times
// the pace 300 ms of sound play out in 0.3 ms and count as 13 frames at
// 44.1 kHz right after the write.
class SilentSink final : public Sink {
public:
    SilentSink(int rate, int speed)
        : m_rate(rate)
        , m_speed(std::max(1, speed))
    {
    }

    bool write(const float*, int frames) override
    {
        m_due = std::max(m_due, std::chrono::steady_clock::now())
            + std::chrono::microseconds(static_cast<int64_t>(frames) * 1'000'000 / m_rate / m_speed);
        return true;
    }
    void flush() override { m_due = std::chrono::steady_clock::now(); }
    int64_t latencyFrames() override
    {
        const auto ahead = m_due - std::chrono::steady_clock::now();
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(ahead).count();
        return micros > 0 ? micros * m_rate / 1'000'000 : 0;
    }

private:
    int m_rate;
    int m_speed;
    std::chrono::steady_clock::time_point m_due = std::chrono::steady_clock::now();
};

}  // namespace

std::optional<OutputKind> findRealOutput()
{
    using std::chrono::milliseconds;
    if (PulseSink::open(44100, 2, milliseconds(100), milliseconds(50)))
        return OutputKind::PulseAudio;
    snd_pcm_t* pcm = nullptr;
    if (const int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK); error < 0) {
        qCWarning(audioLog, "No sound device: ALSA's default device cannot be opened either: %s", snd_strerror(error));
        return std::nullopt;
    }
    snd_pcm_close(pcm);
    return OutputKind::Alsa;
}

std::unique_ptr<Sink> openSink(OutputKind kind, int rate, int channels, std::chrono::milliseconds buffer,
    std::chrono::milliseconds start, int noSoundSpeed)
{
    switch (kind) {
    case OutputKind::PulseAudio:
        return PulseSink::open(rate, channels, buffer, start);
    case OutputKind::Alsa:
        return AlsaSink::open(rate, channels, buffer, start);
    case OutputKind::NoSound:
        return std::make_unique<SilentSink>(rate, noSoundSpeed);
    }
    return nullptr;
}

}  // namespace omx::audio
