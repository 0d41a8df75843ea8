// Loudness tags: read from each format's own tags and applied as each file
// is decoded, by the track's or the album's gain, never past full scale.
#include "ReplayGain.h"
#include "AudioEngine.h"
#include "AudioFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using namespace omx;
using audio::ReplayGainMode;

// Turns an amplitude factor into decibels by 20·log10: 0.5 gives -6.02 dB and 8 gives 18.06 dB.
double decibels(double factor)
{
    return 20 * std::log10(factor);
}

TEST(ReplayGain, TagsReadAsTheyAreWrittenAndBrokenOnesCountAsMissing)
{
    struct Case {
        std::map<std::string, std::string> tags;
        double track;  // dB applied in each mode
        double album;
    };
    // The R128 values count 1/256 dB, so -2560 is -10 dB, and the 5 dB step up gives -5 in Track
    // mode; 0 gives +5 in Album mode. Unreadable text, NaN, a far-out value or a non-integer R128
    // value are all expected to give 0 dB, as if no tag were there.
    const Case cases[] = {
        { { { "REPLAYGAIN_TRACK_GAIN", "-6.50 dB" }, { "REPLAYGAIN_ALBUM_GAIN", "+2 dB" } }, -6.5, 2 },
        // Each falls back on the other.
        { { { "REPLAYGAIN_TRACK_GAIN", " -3.00 DB " } }, -3, -3 },
        { { { "REPLAYGAIN_ALBUM_GAIN", "-4" } }, -4, -4 },
        // The peak keeps the loudest sample at full scale: 0.5 allows 6.02 dB.
        { { { "REPLAYGAIN_TRACK_GAIN", "10 dB" }, { "REPLAYGAIN_TRACK_PEAK", "0.5" } }, 6.0206, 6.0206 },
        // Opus: 1/256 dB to -23 LUFS, 5 dB quieter than the others aim at.
        { { { "R128_TRACK_GAIN", "-2560" }, { "R128_ALBUM_GAIN", "0" } }, -5, 5 },
        { { { "REPLAYGAIN_TRACK_GAIN", "loud" }, { "REPLAYGAIN_ALBUM_GAIN", "-3 dBx" } }, 0, 0 },
        { { { "REPLAYGAIN_TRACK_GAIN", "nan" }, { "REPLAYGAIN_ALBUM_GAIN", "900 dB" } }, 0, 0 },
        { { { "REPLAYGAIN_TRACK_GAIN", "-1 dB" }, { "REPLAYGAIN_TRACK_PEAK", "-1" } }, -1, -1 },
        { { { "R128_TRACK_GAIN", "1.5" }, { "R128_ALBUM_GAIN", "99999" } }, 0, 0 },
        { {}, 0, 0 },
    };
    for (const Case& c : cases) {
        const audio::ReplayGain gain
            = audio::replayGainOf([&](std::string_view name) -> std::optional<std::string_view> {
                  const auto found = c.tags.find(std::string(name));
                  return found != c.tags.end() ? std::optional<std::string_view>(found->second) : std::nullopt;
              });
        // A failure is labelled with the value of the alphabetically first tag, since std::map
        // keeps its keys sorted.
        const std::string first = c.tags.empty() ? "no tags" : c.tags.begin()->second;
        // Off must give exactly 1.0, not merely something close, whatever the tags say.
        EXPECT_EQ(audio::gainFactorOf(gain, ReplayGainMode::Off), 1.0F) << first;
        EXPECT_NEAR(decibels(audio::gainFactorOf(gain, ReplayGainMode::Track)), c.track, 0.01) << first;
        EXPECT_NEAR(decibels(audio::gainFactorOf(gain, ReplayGainMode::Album)), c.album, 0.01) << first;
    }
}

// Decodes the channel to its end and returns the loudest absolute sample over both interleaved
// channels; got starts at 1 only to enter the loop, and a zero or negative result ends it.
double peakOf(audio::AudioEngine& engine, audio::Handle channel)
{
    std::vector<float> buffer(4096 * 2);
    float peak = 0;
    for (int got = 1; got > 0;) {
        got = engine.decode(channel, buffer.data(), 4096);
        for (size_t i = 0; i < static_cast<size_t>(std::max(got, 0)) * 2; ++i)
            peak = std::max(peak, std::abs(buffer[i]));
    }
    return peak;
}

// Levels against the file played as it is; the album's +24 dB is held to
// the 18 dB (8 times) its peak of 1/8 allows.
TEST(ReplayGain, EachFormatPlaysAtTheLevelItsTagsAskFor)
{
    // The FLAC and Opus decoders come from plug-ins in the build folder; a handle of 0 means
    // loading failed. They are freed again at the end of the test.
    auto& engine = audio::AudioEngine::instance();
    for (const char* plugin : { "flac.so", "opus.so" })
        ASSERT_NE(engine.loadFormatPlugin(
                      std::filesystem::path(OMX_BIN_DIR) / "Sonell" / (OMX_FORMAT_PLUGIN_PREFIX + std::string(plugin))),
            0U);
    test::TempFolder folder;
    const std::string tags = "-metadata REPLAYGAIN_TRACK_GAIN='-6.00 dB' -metadata REPLAYGAIN_ALBUM_GAIN='+24.00 dB' "
                             "-metadata REPLAYGAIN_ALBUM_PEAK=0.125";
    struct Case {
        const char* name;
        std::string options;
    };
    // The Opus tags give the same levels: -2816/256 is -11 dB and 4864/256 is 19 dB, each raised
    // by 5 to -6 and +24.
    const Case cases[] = {
        { "id3v2.mp3", tags + " -id3v2_version 4" },
        { "vorbis.ogg", tags },
        { "tagged.flac", tags },
        { "r128.opus",
            "-c:a libopus -metadata R128_TRACK_GAIN=-2816 -metadata R128_ALBUM_GAIN=4864 "
            "-metadata REPLAYGAIN_ALBUM_PEAK=0.125" },
        { "untagged.wav", "" },
    };
    for (const Case& c : cases) {
        const auto file = test::writeTone(folder.path() / c.name, 440, 1, 48000, 2, c.options);
        const bool tagged = std::string(c.name) != "untagged.wav";
        // Off comes first, so asItIs holds the file's own peak before Track and Album are measured
        // against it. The album's +24 dB is expected to come out as 18.06 dB.
        const std::pair<ReplayGainMode, double> modes[] = { { ReplayGainMode::Off, 0 },
            { ReplayGainMode::Track, tagged ? -6 : 0 }, { ReplayGainMode::Album, tagged ? decibels(8) : 0 } };
        double asItIs = 0;
        for (const auto& [mode, expected] : modes) {
            // Each mode gets a fresh channel, so every decode starts from the first sample.
            const audio::Handle channel = engine.openTempoChannel(file.string());
            ASSERT_NE(channel, 0U) << c.name;
            engine.setReplayGain(channel, mode);
            const double peak = peakOf(engine, channel);
            asItIs = mode == ReplayGainMode::Off ? peak : asItIs;
            EXPECT_NEAR(decibels(peak / asItIs), expected, 0.1) << c.name << " in mode " << static_cast<int>(mode);
            engine.freeChannel(channel);
        }
    }
    engine.freeFormatPlugins();
}

}  // namespace
