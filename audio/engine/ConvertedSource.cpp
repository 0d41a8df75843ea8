/*
 * Plays a source at another rate and, for a mono source, on more channels. libswresample changes
 * only the rate, with the inner source's own channel layout on both sides; read() then copies each
 * mono sample to every output channel. resample() reads just enough inner frames to fill each
 * request, then drains the resampler once the inner source ends. seek() and lengthFrames() rescale
 * frame numbers between the two rates.
 */
#include "ConvertedSource.h"

#include "AudioLog.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
}

#include <algorithm>

namespace omx::audio {

std::unique_ptr<ConvertedSource> ConvertedSource::open(std::unique_ptr<Source> inner, SoundFormat format)
{
    const int channels = inner->channels();
    // Only the same channel count or mono is taken: mono to stereo works, but stereo to six
    // channels gives null.
    if (channels != format.channels && channels != 1)
        return nullptr;
    // Only the rate changes here; the channels are spread after.
    AVChannelLayout layout {};
    av_channel_layout_default(&layout, channels);
    SwrContext* resampler = nullptr;
    int result = swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_FLT, format.rate, &layout, AV_SAMPLE_FMT_FLT,
        inner->sampleRate(), 0, nullptr);
    if (result >= 0)
        result = swr_init(resampler);
    av_channel_layout_uninit(&layout);
    if (result < 0) {
        qCWarning(audioLog, "FFmpeg cannot resample %d Hz to %d Hz", inner->sampleRate(), format.rate);
        swr_free(&resampler);
        return nullptr;
    }
    return std::unique_ptr<ConvertedSource>(new ConvertedSource(std::move(inner), format, resampler));
}

ConvertedSource::ConvertedSource(std::unique_ptr<Source> inner, SoundFormat format, SwrContext* resampler)
    : m_inner(std::move(inner))
    , m_format(format)
    , m_resampler(resampler)
{
    // The loudness tags carry over, so replay gain still applies to the converted source.
    setReplayGain(m_inner->replayGain());
}

ConvertedSource::~ConvertedSource()
{
    swr_free(&m_resampler);
}

int ConvertedSource::read(float* interleaved, int frames)
{
    if (m_inner->channels() == m_format.channels)
        return resample(interleaved, frames);
    // For mono, resampling writes one float per frame into scratch, then each is spread: 100
    // frames on stereo fill 200 floats.
    m_resampled.resize(static_cast<size_t>(std::max(frames, 0)));
    const int got = resample(m_resampled.data(), frames);
    const auto channels = static_cast<size_t>(m_format.channels);
    for (size_t frame = 0; frame < static_cast<size_t>(got); ++frame)
        std::fill_n(interleaved + frame * channels, channels, m_resampled[frame]);
    return got;
}

int ConvertedSource::resample(float* interleaved, int frames)
{
    const auto channels = static_cast<size_t>(m_inner->channels());
    int written = 0;
    while (written < frames) {
        // Strides by the inner source's channels; on the mono path the scratch buffer is mono too.
        auto* target = reinterpret_cast<uint8_t*>(interleaved + static_cast<size_t>(written) * channels);
        const int room = frames - written;
        int got = 0;
        if (m_innerEnded) {
            // The last frames the filter still holds.
            got = swr_convert(m_resampler, &target, room, nullptr, 0);
        } else {
            // As much of the piece as fills the room; what does not fit waits
            // inside the resampler for the next call.
            const int64_t wanted
                = std::max<int64_t>(1, av_rescale_rnd(room, m_inner->sampleRate(), m_format.rate, AV_ROUND_UP));
            m_input.resize(static_cast<size_t>(wanted) * channels);
            const int taken = m_inner->read(m_input.data(), static_cast<int>(wanted));
            // No frames marks the end; the null input below starts draining what the filter holds.
            m_innerEnded = taken == 0;
            const auto* input = reinterpret_cast<const uint8_t*>(m_input.data());
            got = swr_convert(m_resampler, &target, room, taken > 0 ? &input : nullptr, taken);
        }
        // An error or an empty drain ends the loop early, so fewer frames than asked, or 0 once
        // drained, is the end of the source.
        if (got < 0 || (got == 0 && m_innerEnded)) {
            m_innerEnded = true;
            break;
        }
        written += got;
    }
    return written;
}

bool ConvertedSource::seek(int64_t frame)
{
    // The target frame is given at the inner rate: frame 48000 at 48 kHz over a 44.1 kHz source is
    // 44100.
    if (!m_inner->seek(av_rescale(frame, m_inner->sampleRate(), m_format.rate)))
        return false;
    // What the filter holds lies before the new place.
    swr_init(m_resampler);
    // Reads pull from the inner source again instead of draining.
    m_innerEnded = false;
    return true;
}

int64_t ConvertedSource::lengthFrames() const
{
    // Scaled the other way: 441000 frames at 44.1 kHz is 480000 at 48 kHz.
    return av_rescale(m_inner->lengthFrames(), m_format.rate, m_inner->sampleRate());
}

}  // namespace omx::audio
