// A follower of another format, converted to the format of the stream it
// plays on in: it must keep its length, pitch and level.
#include "Channel.h"
#include "CodecLayerLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace omx::audio;

constexpr int kFrequency = 1000;
constexpr float kPeak = 0.5F;

// One second of a sine tone, the same on every channel.
class SineSource final : public Source {
public:
    explicit SineSource(SoundFormat format)
        : m_format(format)
    {
    }
    int read(float* interleaved, int frames) override
    {
        // Clamps the read to the frames left in the one-second tone. For example, at 22050 Hz with
        // m_next at 22000, a read of 1000 gives 50; once m_next reaches the rate it gives 0, and
        // that ends readToEnd's loop.
        const auto count = static_cast<int>(std::min<int64_t>(frames, m_format.rate - m_next));
        for (int i = 0; i < count; ++i, ++m_next) {
            // The phase comes from the absolute frame index, so the tone runs on unbroken across
            // reads and after a seek.
            const double phase = 2 * std::numbers::pi * kFrequency * static_cast<double>(m_next) / m_format.rate;
            // Writes the same value into each channel of frame i, which starts at i * channels in
            // the interleaved buffer.
            std::fill_n(
                interleaved + i * m_format.channels, m_format.channels, kPeak * static_cast<float>(std::sin(phase)));
        }
        return count;
    }
    bool seek(int64_t frame) override
    {
        // Any frame is clamped into [0, rate], so a seek past the end leaves the next read at 0
        // frames, and it still reports success.
        m_next = std::clamp<int64_t>(frame, 0, m_format.rate);
        return true;
    }
    int64_t lengthFrames() const override { return m_format.rate; }
    int sampleRate() const override { return m_format.rate; }
    int channels() const override { return m_format.channels; }

private:
    SoundFormat m_format;
    int64_t m_next = 0;
};

// Every frame left, in reads of a playing thread's size.
std::vector<float> readToEnd(Source& source)
{
    std::vector<float> samples;
    // The buffer holds 1000 frames of the source's own channel count, so it fits a converted
    // source of any width.
    std::vector<float> step(static_cast<size_t>(1000 * source.channels()));
    // Only got frames' worth of samples are appended, so a short last read leaves no stale values;
    // the loop stops when a read returns 0.
    while (const int got = source.read(step.data(), 1000))
        samples.insert(samples.end(), step.begin(), step.begin() + got * source.channels());
    return samples;
}

TEST(ConvertedSource, KeepsLengthPitchAndLevel)
{
    // Loads the codec layer built beside the cell; the test cannot go on without it.
    CodecLayerLoader loader(OMX_BIN_DIR "/Sonell/libomxcodecs.so");
    ASSERT_NE(loader.get(), nullptr);
    // The cases convert mono at 48 kHz to stereo at 44.1 kHz, upsample 22050 to 44100, widen mono
    // to stereo at one rate, and halve 96000 to 48000.
    const std::pair<SoundFormat, SoundFormat> cases[] = {
        { { 48000, 1 }, { 44100, 2 } },
        { { 22050, 2 }, { 44100, 2 } },
        { { 44100, 1 }, { 44100, 2 } },
        { { 96000, 2 }, { 48000, 2 } },
    };
    for (const auto& [from, to] : cases) {
        const std::string what = std::to_string(from.rate) + " Hz x" + std::to_string(from.channels) + " to "
            + std::to_string(to.rate) + " Hz x" + std::to_string(to.channels);
        // convert takes ownership of the source and returns null for a conversion it refuses.
        const auto converted = loader.get()->convert(std::make_unique<SineSource>(from), to);
        ASSERT_NE(converted, nullptr) << what;
        EXPECT_EQ(converted->sampleRate(), to.rate) << what;
        EXPECT_EQ(converted->channels(), to.channels) << what;
        // originalFormat reports the source's format, not the stream's, so the comparison needs
        // SoundFormat equality.
        EXPECT_EQ(converted->originalFormat(), from) << what;
        // One second of source is to.rate frames once converted; for example, 48000 frames at 48
        // kHz must report 44100 at 44.1 kHz.
        EXPECT_EQ(converted->lengthFrames(), to.rate) << what;

        const std::vector<float> samples = readToEnd(*converted);
        const auto channels = static_cast<size_t>(to.channels);
        const size_t frames = samples.size() / channels;
        // Two frames of slack allow for the resampler's rounding at the ends.
        EXPECT_NEAR(static_cast<double>(frames), to.rate, 2) << what << ": one second";
        // Away from the edges, where the filter starts and ends.
        double squares = 0;
        int crossings = 0;
        bool channelsAlike = true;
        // Skips 100 frames at each end and looks only at the first channel for level and pitch;
        // frame - 1 stays valid because the loop starts at 100.
        for (size_t frame = 100; frame + 100 < frames; ++frame) {
            const float sample = samples[frame * channels];
            squares += static_cast<double>(sample) * sample;
            // Counts every change of sign, rising and falling, so a 1000 Hz tone gives about 2000
            // per second.
            crossings += (sample >= 0) != (samples[(frame - 1) * channels] >= 0) ? 1 : 0;
            for (size_t c = 1; c < channels; ++c)
                channelsAlike = channelsAlike && samples[frame * channels + c] == sample;
        }
        // frames - 200 is the number of frames the loop visited.
        const double rms = std::sqrt(squares / static_cast<double>(frames - 200));
        EXPECT_NEAR(rms, kPeak / std::numbers::sqrt2, 0.01) << what << ": the level kept, mono too";
        // For example, 44100 frames leave 43900 measured, and 2 * 1000 * 43900 / 44100 gives about
        // 1991 crossings expected.
        EXPECT_NEAR(crossings, 2.0 * kFrequency * static_cast<double>(frames - 200) / to.rate, 2)
            << what << ": the pitch kept";
        EXPECT_TRUE(channelsAlike) << what;

        // The seek is in the converted stream's frames. At 48 kHz it lands on frame 12000, which
        // leaves 36000 to read.
        ASSERT_TRUE(converted->seek(to.rate / 4)) << what;
        EXPECT_NEAR(static_cast<double>(readToEnd(*converted).size() / channels), to.rate * 3 / 4, 2)
            << what << ": a seek in the stream's frames";
    }
    // Two conversions must be refused: stereo narrowed to mono, and six channels brought down to
    // two.
    for (const auto& [from, to] : { std::pair<SoundFormat, SoundFormat> { { 44100, 2 }, { 44100, 1 } },
             std::pair<SoundFormat, SoundFormat> { { 48000, 6 }, { 44100, 2 } } })
        EXPECT_EQ(loader.get()->convert(std::make_unique<SineSource>(from), to), nullptr) << from.channels;
}

// What a channel converts as its follower plays on, and what waits for a
// stream of its own.
TEST(ConvertedSource, OnlyWhereNothingHeardIsLost)
{
    const struct {
        SoundFormat stream;
        SoundFormat follower;
        bool converted;
    } cases[] = {
        { { 44100, 2 }, { 48000, 2 }, true },
        { { 44100, 2 }, { 96000, 2 }, true },
        { { 48000, 2 }, { 44100, 2 }, true },
        { { 44100, 2 }, { 22050, 1 }, true },
        { { 22050, 2 }, { 44100, 2 }, false },  // nothing above 11 kHz
        { { 32000, 2 }, { 48000, 2 }, false },
        { { 44100, 1 }, { 44100, 2 }, false },  // stereo made mono
        { { 44100, 2 }, { 44100, 6 }, false },
        { { 44100, 6 }, { 44100, 1 }, false },
    };
    // By these cases, a follower is converted on a stream of 44100 Hz or more that has at least as
    // many channels as the follower. A lower stream rate is refused, as are fewer stream channels
    // than the follower's, six-channel followers, and a mono follower on a six-channel stream.
    for (const auto& c : cases)
        EXPECT_EQ(Channel::convertsWithoutLoss(c.stream, c.follower), c.converted)
            << c.follower.rate << " Hz x" << c.follower.channels << " on " << c.stream.rate << " Hz x"
            << c.stream.channels;
}

}  // namespace
