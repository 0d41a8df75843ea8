// Effects measured on the samples of decode-only channels of the engine.
#include "AudioEngine.h"
#include "AudioFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace omx;
using namespace omx::audio;

// The one rate of every fixture, used to turn seconds into sample indices and crossings into
// hertz.
constexpr int kRate = 44100;

std::vector<float> sine(double frequency, double seconds, float amplitude = 0.5F)
{
    // The sample count is truncated, so 1.0 s gives exactly 44100 samples.
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude
            * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / kRate));
    return samples;
}

// One full-scale sample at 0.2 s in silence.
std::vector<float> click(double seconds)
{
    std::vector<float> samples(static_cast<size_t>(seconds * kRate));
    // The only non-zero sample, at index 8820.
    samples[static_cast<size_t>(0.2 * kRate)] = 1.0F;
    return samples;
}

// from must be below the size, or the mean divides by zero.
double rms(const std::vector<float>& samples, size_t from)
{
    double sum = 0;
    for (size_t i = from; i < samples.size(); ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(samples.size() - from));
}

double decibels(double ratio)
{
    // For example, a ratio of 2 gives about +6.02 dB, and a ratio of about 0.316 gives -10 dB.
    return 20 * std::log10(ratio);
}

double frequencyOf(const std::vector<float>& samples)
{
    // Only rising crossings are counted, one per cycle; dividing by the length in seconds gives
    // hertz, so 44100 samples of 440 Hz give about 440.
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += (samples[i - 1] < 0 && samples[i] >= 0) ? 1 : 0;
    return crossings * static_cast<double>(kRate) / static_cast<double>(samples.size());
}

class EffectsTest : public testing::Test {
protected:
    // The engine is a shared singleton, so each test closes its output on the way out.
    ~EffectsTest() override { m_engine.closeOutput(); }

    // A decode-only tempo channel over a mono WAV of these samples.
    Handle channelOf(const std::vector<float>& samples)
    {
        // The counter gives each fixture its own file name within this test's temporary folder.
        const auto file = m_folder.path() / ("fixture" + std::to_string(++m_files) + ".wav");
        test::writeWav(file, kRate, samples);
        return m_engine.createTempoChannel(m_engine.openFile(file.string()));
    }

    std::vector<float> decodeAll(Handle channel)
    {
        std::vector<float> all;
        std::vector<float> buffer(4096);
        // Stops at the first non-positive return; with mono fixtures, each value returned counts
        // one sample.
        for (int got; (got = m_engine.decode(channel, buffer.data(), 4096)) > 0;)
            all.insert(all.end(), buffer.begin(), buffer.begin() + got);
        return all;
    }

    std::vector<float> withEffect(
        const std::vector<float>& samples, EffectType type, const EffectParameters& parameters)
    {
        const Handle channel = channelOf(samples);
        // The effect gets a handle of its own, and the test checks that its parameters were taken.
        const Handle effect = m_engine.addEffect(channel, type);
        EXPECT_TRUE(m_engine.setEffectParameters(effect, parameters));
        return decodeAll(channel);
    }

    // This is the process-wide engine; channels and effects a test does not free remain in it for
    // later tests.
    AudioEngine& m_engine = AudioEngine::instance();
    test::TempFolder m_folder;
    int m_files = 0;
};

TEST_F(EffectsTest, EqualiserBandLiftsItsOwnFrequenciesOnly)
{
    struct Case {
        double frequency;
        EqualizerParameters band;
        double expectedDb;
    };
    // Each case gives the tone's frequency, a band, and the change in dB expected from it. At the
    // band's centre the change is the band's third value, and a tone far from the centre is left
    // at 0 dB.
    const Case cases[] = {
        { 125, { 125, 24, 15 }, 15 },
        { 8000, { 125, 24, 15 }, 0 },
        { 1000, { 1000, 16, -10 }, -10 },
        { 125, { 1000, 16, -10 }, 0 },
        { 8000, { 8000, 18, 6 }, 6 },
    };
    for (const Case& c : cases) {
        // An amplitude of 0.1 leaves headroom: +15 dB brings it to about 0.56, still under full
        // scale.
        const auto dry = sine(c.frequency, 1.0, 0.1F);
        const auto wet = withEffect(dry, EffectType::Equalizer, c.band);
        // The equaliser must not change the length.
        ASSERT_EQ(wet.size(), dry.size());
        // Past the first 0.1 s the filter has settled.
        EXPECT_NEAR(decibels(rms(wet, kRate / 10) / rms(dry, kRate / 10)), c.expectedDb, 1.0)
            << c.frequency << " Hz with a band at " << c.band.centreHz << " Hz";
    }
}

TEST_F(EffectsTest, EchoRepeatsTheSoundAfterItsDelay)
{
    // With these parameters, the click at 0.2 s must come out at 0.999 and once more, at the same
    // level, 1 s later.
    const auto wet = withEffect(click(2.0), EffectType::Echo, EchoParameters { 0.999F, 0.999F, 0.0F, 1.0F });
    const auto at = [&](double seconds) { return wet[static_cast<size_t>(seconds * kRate)]; };
    EXPECT_NEAR(at(0.2), 0.999, 0.001);
    EXPECT_NEAR(at(1.2), 0.999, 0.001) << "one copy, 1 s later";
    // Everything from 1.3 s to the end of the 2 s must be practically silent.
    const double elsewhere = rms(wet, static_cast<size_t>(1.3 * kRate));
    EXPECT_LT(elsewhere, 1e-6) << "and nothing more without feedback";
}

TEST_F(EffectsTest, ReverbTailFollowsTheReverbTime)
{
    // How long after the click the sound stays above -60 dB of the click.
    const auto tail = [&](float reverbTimeMs) {
        // Six seconds, so that even a 2000 ms tail ends well inside the file after the click at
        // 0.2 s.
        const auto wet = withEffect(click(6.0), EffectType::Reverb, ReverbParameters { 0, 0, reverbTimeMs, 0.5F });
        size_t last = 0;
        for (size_t i = 0; i < wet.size(); ++i) {
            // 1e-3 is -60 dB below the click's 1.0.
            if (std::abs(wet[i]) > 1e-3F)
                last = i;
        }
        // Time of the last loud sample after the click; if nothing is loud, the result is -0.2.
        return static_cast<double>(last) / kRate - 0.2;
    };
    const double shortRoom = tail(500);
    const double longRoom = tail(2000);
    EXPECT_GT(shortRoom, 0.1) << "there is a tail";
    EXPECT_LT(shortRoom, 0.8);
    EXPECT_NEAR(longRoom / shortRoom, 4.0, 1.2) << "four times the reverb time, about four times the tail";
}

TEST_F(EffectsTest, TempoAndPitchActIndependently)
{
    struct Case {
        float tempo;
        float pitch;
        double toneHz;
        double seconds;
        double lengthFactor;
        double frequency;
    };
    // A tempo of 20 shortens the output to 1 / 1.2 of its length, and a pitch of -12 halves the
    // frequency. The huge values are held at the limits: a quarter of the tempo gives 4 times the
    // length, and four times the tempo a quarter of it.
    const Case cases[] = {
        { 20, 0, 440, 5, 1 / 1.2, 440 }, { 0, -12, 440, 5, 1.0, 220 },
        { 20, -3, 440, 5, 1 / 1.2, 440 * std::pow(2.0, -3.0 / 12) },
        { -100, -100, 440, 5, 1.0, 440 },  // -100 leaves each as it is
        { -1e9F, 1e9F, 440, 1, 4.0, 1760 },  // held to a quarter of the tempo, two octaves up
        { 1e9F, -1e9F, 1760, 4, 0.25, 440 },  // and to four times the tempo, two octaves down
    };
    for (const Case& c : cases) {
        const auto tone = sine(c.toneHz, c.seconds);
        const Handle channel = channelOf(tone);
        // Both settings are made before any decoding.
        m_engine.setTempo(channel, c.tempo);
        m_engine.setPitch(channel, c.pitch);
        const auto out = decodeAll(channel);
        // The tolerance is 2% of the expected factor, whether the output shrinks or grows.
        EXPECT_NEAR(static_cast<double>(out.size()) / tone.size(), c.lengthFactor, c.lengthFactor * 0.02)
            << c.tempo << " " << c.pitch;
        // Away from the first and last quarter, where SoundTouch settles.
        const std::vector<float> middle(out.begin() + static_cast<std::ptrdiff_t>(out.size() / 4),
            out.end() - static_cast<std::ptrdiff_t>(out.size() / 4));
        EXPECT_NEAR(frequencyOf(middle), c.frequency, c.frequency * 0.02) << c.tempo << " " << c.pitch;
        // 4 bytes for each mono float sample: the length reported is the source's, not the
        // stretched output's.
        EXPECT_EQ(m_engine.length(channel), static_cast<int64_t>(tone.size()) * 4) << "the length stays the source's";
    }
}

TEST_F(EffectsTest, EffectsHaveHandlesOfTheirOwn)
{
    const Handle channel = channelOf(sine(440, 0.5));
    const Handle reverb = m_engine.addEffect(channel, EffectType::Reverb);
    // 0 means no handle, as addEffect returns for an unknown channel.
    ASSERT_NE(reverb, 0U);
    EXPECT_EQ(m_engine.effectParameters(reverb), EffectParameters(ReverbParameters { 0, 0, 1000, 0.001F }))
        << "a new reverb starts from its defaults";
    // Parameters of another effect's type are refused.
    EXPECT_FALSE(m_engine.setEffectParameters(reverb, EqualizerParameters {})) << "parameters of another effect";

    const Handle band = m_engine.addEffect(channel, EffectType::Equalizer);
    const Handle other = channelOf(sine(440, 0.5));
    // Removal is checked against the channel the effect sits on.
    EXPECT_FALSE(m_engine.removeEffect(other, band)) << "not through a channel it is not on";
    EXPECT_TRUE(m_engine.effectParameters(band)) << "which leaves it in place";
    EXPECT_TRUE(m_engine.removeEffect(channel, band));
    // A second removal fails, since the effect is already gone.
    EXPECT_FALSE(m_engine.removeEffect(channel, band));
    EXPECT_EQ(m_engine.effectParameters(band), std::nullopt);
    const Handle again = m_engine.addEffect(channel, EffectType::Equalizer);
    // A removed effect's handle is not given out again.
    EXPECT_NE(again, band) << "created again, with a new handle";
    // 9999 is taken to be no channel's handle.
    EXPECT_EQ(m_engine.addEffect(9999, EffectType::Echo), 0U) << "no channel, no effect";

    m_engine.freeChannel(channel);
    // Freeing a channel removes its effects, so their handles no longer answer.
    EXPECT_EQ(m_engine.effectParameters(reverb), std::nullopt) << "effects go with their channel";
}

}  // namespace
