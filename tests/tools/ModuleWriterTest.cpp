/*
 * Checks the fixtures that write MOD and XM test tones. Their length and pitch formulas are
 * compared with worked numbers, then the bytes they write are loaded and rendered by libopenmpt.
 * The rendered length and the pitch counted from zero crossings must match those numbers. Further
 * tests check that the writers refuse values the formats cannot hold. They also run the
 * OmxModWriter program, which must write the same bytes as the fixtures or exit with code 2 and a
 * single line of error.
 */
#include "ModuleWriter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

namespace {

using namespace omx;
using fixtures::ModuleTone;

constexpr int kRate = 44100;

enum class Format { Mod, Xm };

std::vector<float> renderMono(openmpt::module& module)
{
    // A repeat count of 0 plays the song once instead of looping.
    module.set_repeat_count(0);
    // By default the decoder adds a fade of about 0.1 s after the end.
    module.ctl_set_text("play.at_end", "stop");
    std::vector<float> audio;
    std::vector<float> block(4096);
    // Reads mono blocks of up to 4096 frames until the decoder returns 0, appending only the
    // frames actually read.
    while (const size_t frames = module.read(kRate, block.size(), block.data()))
        audio.insert(audio.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(frames));
    return audio;
}

// The pitch from the rising zero crossings in [from, to): whole cycles lie
// between the first crossing and the last, so no partial cycle skews it.
double risingCrossingsHz(const std::vector<float>& audio, size_t from, size_t to)
{
    size_t first = 0;
    size_t last = 0;
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (audio[i - 1] < 0.0F && audio[i] >= 0.0F) {
            if (crossings++ == 0)
                first = i;
            last = i;
        }
    }
    // Fewer than two crossings give 0. For example, three crossings at samples 100 and 300 (first
    // and last) mean 2 cycles in 200 samples: 2 * 44100 / 200 = 441 Hz.
    return crossings < 2 ? 0.0 : (crossings - 1) * static_cast<double>(kRate) / static_cast<double>(last - first);
}

TEST(ModuleWriter, TheDecoderPlaysTheDocumentedLengthAndPitch)
{
    struct Case {
        Format format;
        ModuleTone tone;
        double seconds;  // patterns * 64 * speed * 2.5 / tempo
        double hz;  // MOD: 3546895 / period / 32; XM: 8363 * 2^((note - 48) / 12) / 32
    };
    // For example, 2 patterns at speed 5 and tempo 150 give 2 * 64 * 5 * 2.5 / 150 = 32/3 s. Note
    // 36 at MOD period 856 gives 3546895 / 856 / 32 = 129.49 Hz. XM note 57 gives 8363 * 2^(9/12)
    // / 32 = 439.53 Hz. A tick at tempo 150 lasts 2.5 / 150 = 1/60 s, which is 735 frames at 44100
    // Hz and 800 at 48000 Hz.
    const Case cases[] = {
        { Format::Mod, { .patterns = 1 }, 7.68, 258.97 },
        { Format::Mod, { .patterns = 3 }, 23.04, 258.97 },
        { Format::Xm, { .patterns = 1 }, 7.68, 261.34 },
        { Format::Xm, { .patterns = 3 }, 23.04, 261.34 },
        // The ends of the MOD period table, 856 and 113, and tempos whose
        // ticks are whole frames at 44100 and 48000 Hz.
        { Format::Mod, { .patterns = 2, .speed = 5, .tempo = 150, .note = 36 }, 32.0 / 3.0, 129.49 },
        { Format::Mod, { .patterns = 1, .speed = 3, .tempo = 150, .note = 71 }, 3.2, 980.89 },
        { Format::Xm, { .patterns = 2, .speed = 7, .tempo = 250, .note = 57 }, 8.96, 439.53 },
    };
    for (const Case& c : cases) {
        const bool mod = c.format == Format::Mod;
        SCOPED_TRACE(testing::Message() << (mod ? "mod" : "xm") << " patterns " << c.tone.patterns << " speed "
                                        << c.tone.speed << " tempo " << c.tone.tempo << " note " << c.tone.note);
        EXPECT_NEAR(fixtures::moduleDurationSeconds(c.tone), c.seconds, 1e-9);
        EXPECT_NEAR(mod ? fixtures::modToneHz(c.tone) : fixtures::xmToneHz(c.tone), c.hz, 0.005);

        const std::vector<uint8_t> bytes = mod ? fixtures::writeMod(c.tone) : fixtures::writeXm(c.tone);
        std::ostringstream log;
        std::unique_ptr<openmpt::module> module;
        ASSERT_NO_THROW(module = std::make_unique<openmpt::module>(bytes, log)) << log.str();
        EXPECT_EQ(log.str(), "") << "the decoder found something to warn about";
        EXPECT_EQ(module->get_metadata("type"), mod ? "mod" : "xm");
        // One order entry per pattern.
        EXPECT_EQ(module->get_num_orders(), c.tone.patterns);
        EXPECT_NEAR(module->get_duration_seconds(), c.seconds, 0.003);

        const std::vector<float> audio = renderMono(*module);
        // A MOD's first tick runs at tempo 125 whatever its Fxx says.
        const double firstTick = mod ? 2.5 / 125 - 2.5 / c.tone.tempo : 0.0;
        EXPECT_NEAR(static_cast<double>(audio.size()) / kRate, c.seconds + firstTick, 0.001);
        // Measure the steady middle, half a second in from either end.
        ASSERT_GT(audio.size(), 2 * kRate);
        const size_t from = kRate / 2;
        const size_t to = audio.size() - kRate / 2;
        const auto peak = std::max_element(audio.begin() + static_cast<std::ptrdiff_t>(from),
            audio.begin() + static_cast<std::ptrdiff_t>(to),
            [](float a, float b) { return std::abs(a) < std::abs(b); });
        // A peak above 0.1 shows the middle holds an audible tone, not silence.
        EXPECT_GT(std::abs(*peak), 0.1F);
        // 0.5 % allows for a decoder's own periods in the upper MOD octaves
        // (up to 0.3 % flat) yet tells a PAL clock from an NTSC one (0.9 %
        // apart) and any wrong semitone (5.9 %).
        EXPECT_NEAR(risingCrossingsHz(audio, from, to), c.hz, c.hz * 0.005);
    }
}

TEST(ModuleWriter, RefusesTonesTheFormatsCannotHold)
{
    // Each case puts one field just outside the writer's range. MOD notes 35 and 72 lie beside the
    // period-table ends 36 and 71 used above.
    const std::pair<Format, ModuleTone> cases[] = {
        { Format::Mod, { .patterns = 0 } },
        { Format::Xm, { .patterns = 129 } },
        { Format::Mod, { .speed = 0 } },
        { Format::Xm, { .speed = 32 } },
        { Format::Mod, { .tempo = 31 } },
        { Format::Xm, { .tempo = 256 } },
        { Format::Mod, { .note = 35 } },
        { Format::Mod, { .note = 72 } },
        { Format::Xm, { .note = -1 } },
        { Format::Xm, { .note = 96 } },
    };
    for (const auto& [format, tone] : cases) {
        if (format == Format::Mod)
            EXPECT_THROW(fixtures::writeMod(tone), std::invalid_argument) << tone.patterns << ' ' << tone.note;
        else
            EXPECT_THROW(fixtures::writeXm(tone), std::invalid_argument) << tone.patterns << ' ' << tone.note;
    }
}

TEST(ModuleWriter, TheProgramWritesTheModuleOrExplainsItsArguments)
{
    const test::TempFolder folder;
    const QString file = QString::fromStdString((folder.path() / "tone").string());
    const auto asText = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };

    auto run = test::runProgram("OmxModWriter", { "xm", "2", file });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The program's file must match the fixture writer's bytes exactly.
    EXPECT_EQ(test::readText(file.toStdString()), asText(fixtures::writeXm({ .patterns = 2 })));
    run = test::runProgram("OmxModWriter", { "mod", "3", file });
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::readText(file.toStdString()), asText(fixtures::writeMod({ .patterns = 3 })));

    const QString unwritten = QString::fromStdString((folder.path() / "unwritten").string());
    // Missing and extra arguments, an unknown format, pattern counts that are not whole numbers,
    // an empty count, and counts of 0 and 129.
    const QStringList badArguments[] = {
        {},
        { "xm", "2" },
        { "xm", "2", unwritten, "extra" },
        { "wav", "2", unwritten },
        { "xm", "two", unwritten },
        { "xm", "2x", unwritten },
        { "xm", "", unwritten },
        { "mod", "0", unwritten },
        { "xm", "129", unwritten },
    };
    for (const QStringList& arguments : badArguments) {
        run = test::runProgram("OmxModWriter", arguments);
        const std::string shown = arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(run.err.starts_with("OmxModWriter: ")) << shown << ": " << run.err;
        // The error is exactly one line, ending in a newline.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << shown << ": " << run.err;
        EXPECT_TRUE(run.err.ends_with('\n')) << shown;
        // A refused command must not create the output file.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "unwritten")) << shown;
    }
}

}  // namespace
