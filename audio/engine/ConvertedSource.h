#pragma once

#include "Source.h"

#include <memory>
#include <vector>

struct SwrContext;

namespace omx::audio {

// Another source in another format: resampled with libswresample, and a
// mono one copied to every channel at its own level, as the sound server
// plays a mono stream on a stereo device. Frames, positions and lengths are
// in the new rate: 1 s of a 48 kHz piece is 44,100 frames at 44.1 kHz.
class ConvertedSource final : public Source {
public:
    // Empty when the channels cannot be carried over (more than one to
    // another count) or libswresample refuses the rates.
    static std::unique_ptr<ConvertedSource> open(std::unique_ptr<Source> inner, SoundFormat format);
    ~ConvertedSource() override;
    ConvertedSource(const ConvertedSource&) = delete;
    ConvertedSource& operator=(const ConvertedSource&) = delete;

    int read(float* interleaved, int frames) override;
    bool seek(int64_t frame) override;
    int64_t lengthFrames() const override;
    int sampleRate() const override { return m_format.rate; }
    int channels() const override { return m_format.channels; }
    SoundFormat originalFormat() const override { return m_inner->originalFormat(); }
    void interrupt() override { m_inner->interrupt(); }

private:
    ConvertedSource(std::unique_ptr<Source> inner, SoundFormat format, SwrContext* resampler);
    // Resamples up to frames frames in the inner source's channels.
    int resample(float* interleaved, int frames);

    std::unique_ptr<Source> m_inner;
    const SoundFormat m_format;
    SwrContext* m_resampler;
    bool m_innerEnded = false;
    std::vector<float> m_input;
    std::vector<float> m_resampled;  // mono frames before they are spread
};

}  // namespace omx::audio
