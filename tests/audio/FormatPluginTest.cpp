// Format plug-ins: the real FLAC and Opus plug-ins, loaded by the engine
// directly, and by the real audio cell from a program folder the test lays
// out itself, so that installing or removing a plug-in file is all that
// changes what the cell accepts.
#include "FormatPlugin.h"
#include "AudioEngine.h"
#include "AudioFixtures.h"
#include "Brain.h"
#include "Impulses.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace omx;

// What the cell lists with no plug-in, in this order; a plug-in's patterns follow, upper-cased,
// each after a semicolon.
const std::string kBaseTypes
    = "*.MP3;*.MP2;*.MP1;*.OGG;*.WAV;*.AIF;*.AIFF;*.AIFC;*.MO3;*.XM;*.MOD;*.S3M;*.IT;*.MTM;*.UMX";
// A bare file name: the prefix and the format's name. It is also what decoderName reports for a
// source the plug-in decodes.
const std::string kFlacPlugin = OMX_FORMAT_PLUGIN_PREFIX "flac.so";
const std::string kOpusPlugin = OMX_FORMAT_PLUGIN_PREFIX "opus.so";

std::filesystem::path builtPlugin(const std::string& fileName)
{
    // Plug-ins and the cell are built into the Sonell folder of the build.
    return std::filesystem::path(OMX_BIN_DIR) / "Sonell" / fileName;
}

// Everything a channel decodes, from where it stands to its end.
std::vector<float> decodeRest(audio::AudioEngine& engine, audio::Handle channel, int channels)
{
    std::vector<float> all;
    std::vector<float> buffer(4096 * static_cast<size_t>(channels));
    // got starts at 1 to enter the loop. The count is in frames, so got * channels samples are
    // appended, and std::max keeps a negative return from appending any.
    for (int got = 1; got > 0;) {
        got = engine.decode(channel, buffer.data(), 4096);
        all.insert(all.end(), buffer.begin(), buffer.begin() + std::max(got, 0) * channels);
    }
    return all;
}

// Rising zero crossings of the first channel per second: the tone's frequency.
double toneFrequency(const std::vector<float>& samples, int channels, int rate)
{
    int rising = 0;
    // Steps one frame at a time, looking only at the first channel.
    for (size_t i = static_cast<size_t>(channels); i < samples.size(); i += static_cast<size_t>(channels))
        rising += samples[i - static_cast<size_t>(channels)] < 0 && samples[i] >= 0;
    // size / channels is the frame count, so this gives rising crossings per second. For example,
    // 3 s of stereo at 48 kHz is 288000 samples; 1320 crossings give 1320 * 48000 * 2 / 288000 =
    // 440.
    return rising * static_cast<double>(rate) * channels / static_cast<double>(samples.size());
}

// The engine of this test program (the cell carries its own copy).
TEST(FormatPluginEngine, PluginDecodesWhatItClaimsAheadOfFFmpegAndFallsBackToIt)
{
    // The process-wide engine: a plug-in loaded here applies to every later open in this program
    // until freeFormatPlugins.
    auto& engine = audio::AudioEngine::instance();
    test::TempFolder folder;
    // TONE.FLA holds the same bytes under an upper-case name with the other extension; wave.flac
    // is WAV data under a FLAC name.
    const auto flac = test::writeTone(folder.path() / "tone.flac", 440, 3, 44100, 2);
    std::filesystem::copy_file(flac, folder.path() / "TONE.FLA");
    const auto wavNamedFlac = folder.path() / "wave.flac";
    std::filesystem::copy_file(test::writeTone(folder.path() / "wave.wav", 440, 2, 22050, 1), wavNamedFlac);

    // FFmpeg's decoding of the lossless file is the reference.
    const audio::Handle before = engine.openFile(flac);
    ASSERT_NE(before, 0U);
    // No plug-in is loaded yet, so FFmpeg decodes the file, and its samples become the reference.
    EXPECT_EQ(engine.decoderName(before), "FFmpeg");
    const audio::Handle referenceChannel = engine.createTempoChannel(before);
    const std::vector<float> reference = decodeRest(engine, referenceChannel, 2);
    engine.freeChannel(referenceChannel);
    // 3 s times 44100 frames times 2 channels.
    ASSERT_EQ(reference.size(), 3U * 44100 * 2);

    // Files that are no plug-ins, named as plug-ins are.
    test::writeText(folder.path() / (OMX_FORMAT_PLUGIN_PREFIX "notes.so"), "not a library\n");
    // A real shared library, but one that is not a format plug-in.
    std::filesystem::copy_file(OMX_TEST_CELL, folder.path() / (OMX_FORMAT_PLUGIN_PREFIX "cell.so"));
    for (const char* name : { OMX_FORMAT_PLUGIN_PREFIX "notes.so", OMX_FORMAT_PLUGIN_PREFIX "cell.so", "missing.so" })
        EXPECT_EQ(engine.loadFormatPlugin(folder.path() / name), 0U) << name;
    // A bare relative name is refused even though the file exists in the build.
    EXPECT_EQ(engine.loadFormatPlugin(kFlacPlugin), 0U) << "only absolute paths are loaded";

    const audio::Handle plugin = engine.loadFormatPlugin(builtPlugin(kFlacPlugin));
    ASSERT_NE(plugin, 0U);
    // Loading the same path again returns the first handle.
    EXPECT_EQ(engine.loadFormatPlugin(builtPlugin(kFlacPlugin)), plugin) << "loaded once, one handle";
    const auto info = engine.formatPluginInfo(plugin);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->version, static_cast<uint32_t>(OMX_FORMAT_PLUGIN_VERSION));
    ASSERT_EQ(info->formats.size(), 1U);
    EXPECT_EQ(info->formats[0].name, "FLAC");
    EXPECT_EQ(info->formats[0].extensions, "*.flac;*.fla");
    // An offset handle belongs to no plug-in and gives no info.
    EXPECT_FALSE(engine.formatPluginInfo(plugin + 1000));

    struct Case {
        std::filesystem::path file;
        std::string decoder;
    };
    const Case cases[] = {
        { flac, kFlacPlugin }, { folder.path() / "TONE.FLA", kFlacPlugin },  // patterns match whatever the case
        { wavNamedFlac, "FFmpeg" },  // the plug-in refuses it, FFmpeg reads it
    };
    for (const Case& c : cases) {
        const audio::Handle source = engine.openFile(c.file);
        ASSERT_NE(source, 0U) << c.file;
        EXPECT_EQ(engine.decoderName(source), c.decoder) << c.file;
        const audio::Handle channel = engine.createTempoChannel(source);
        EXPECT_EQ(engine.decoderName(channel), c.decoder) << "the channel keeps its source's decoder";
        if (c.decoder == kFlacPlugin) {
            EXPECT_EQ(engine.info(channel)->frequency, 44100);
            // 3 * 44100 frames * 2 channels * 4 bytes = 1058400.
            EXPECT_EQ(engine.length(channel), 3 * 44100 * 2 * 4) << "bytes of 32-bit float stereo";
            // Exact equality: the plug-in and FFmpeg must produce identical samples.
            EXPECT_EQ(decodeRest(engine, channel, 2), reference) << "lossless: the same samples as FFmpeg's";
        }
        engine.freeChannel(channel);
        // Once the channel is freed, its handle reports no decoder at all.
        EXPECT_FALSE(engine.decoderName(channel));
    }

    // Seeking lands on the very sample asked for.
    const audio::Handle seeking = engine.createTempoChannel(engine.openFile(flac));
    // The position is in bytes: 2 s is 2 * 44100 * 2 * 4 = 705600. The tail must then equal the
    // reference from sample 176400 on.
    ASSERT_TRUE(engine.setPosition(seeking, 2 * 44100 * 2 * 4));
    const std::vector<float> tail = decodeRest(engine, seeking, 2);
    EXPECT_EQ(tail, std::vector<float>(reference.begin() + 2 * 44100 * 2, reference.end()));

    // Freed plug-ins no longer open files, but one still decoding for a
    // channel stays loaded until the channel goes.
    const audio::Handle playing = engine.createTempoChannel(engine.openFile(flac));
    // Frees the plug-ins while the playing channel still holds one.
    engine.freeFormatPlugins();
    EXPECT_FALSE(engine.formatPluginInfo(plugin));
    // The channel goes on decoding the whole file through the plug-in it opened with.
    EXPECT_EQ(decodeRest(engine, playing, 2), reference);
    engine.freeChannel(playing);
    engine.freeChannel(seeking);
    const audio::Handle after = engine.openFile(flac);
    // With the plug-in gone, FFmpeg opens the file again.
    EXPECT_EQ(engine.decoderName(after), "FFmpeg");
    engine.freeChannel(after);
}

TEST(FormatPluginEngine, OpusDecodesAt48kHzWithItsExactLength)
{
    auto& engine = audio::AudioEngine::instance();
    test::TempFolder folder;
    struct Case {
        std::string name;
        int sourceRate;
        int channels;
    };
    // The mono case is encoded from 44.1 kHz, to show that the output rate does not follow the
    // source.
    const Case cases[] = { { "stereo.opus", 48000, 2 }, { "mono.opus", 44100, 1 } };
    ASSERT_NE(engine.loadFormatPlugin(builtPlugin(kOpusPlugin)), 0U);
    for (const Case& c : cases) {
        // The extra options passed to writeTone select the Opus encoder.
        const auto file = test::writeTone(folder.path() / c.name, 440, 3, c.sourceRate, c.channels, "-c:a libopus");
        const audio::Handle channel = engine.createTempoChannel(engine.openFile(file));
        ASSERT_NE(channel, 0U) << c.name;
        EXPECT_EQ(engine.decoderName(channel), kOpusPlugin);
        EXPECT_EQ(engine.info(channel)->frequency, 48000) << "Opus decodes at 48 kHz whatever the source was";
        EXPECT_EQ(engine.info(channel)->channels, c.channels);
        // 3 * 48000 frames * channels * 4 bytes exactly, so no extra frames are left at the start.
        EXPECT_EQ(engine.length(channel), int64_t { 3 } * 48000 * c.channels * 4) << "the encoder's delay is trimmed";
        const std::vector<float> samples = decodeRest(engine, channel, c.channels);
        EXPECT_EQ(samples.size(), 3U * 48000 * static_cast<size_t>(c.channels));
        EXPECT_NEAR(toneFrequency(samples, c.channels, 48000), 440, 2) << c.name;
        engine.freeChannel(channel);
    }
    // Frees the plug-ins, so later tests start with none.
    engine.freeFormatPlugins();
}

// The result of sendImpulse together with lParam1 as it stands after the call, since the cell
// answers through that argument.
struct Answer {
    int32_t result;
    Variant lParam1;
};

// The real audio cell in <temp>/Sonell/, as an installation has it; the
// build's shared runtime is reached through <temp>/lib, where the cell's
// relative search path looks for it.
class FormatPluginTest : public testing::Test {
protected:
    FormatPluginTest()
    {
        // Lays out <temp>/Sonell with the cell and its codec layer, links <temp>/lib, and then has
        // the brain load the cells found there.
        std::filesystem::create_directory(cellFolder());
        // The cell with its codec layer, as installed.
        for (const char* file : { "Dovide.Sonell.so", "libomxcodecs.so" })
            std::filesystem::copy_file(builtPlugin(file), cellFolder() / file);
        std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", m_folder.path() / "lib");
        m_brain->search4Cells(cellFolder().string() + "/", "*.so", true);
    }
    // Shuts the cell down before the brain and the folder go.
    ~FormatPluginTest() override { send(IMPULSE_SHUTDOWN); }

    std::filesystem::path cellFolder() const { return m_folder.path() / "Sonell"; }
    void install(const std::string& builtName, const std::string& installedName)
    {
        std::filesystem::copy_file(builtPlugin(builtName), cellFolder() / installedName);
    }
    Answer send(int32_t uMsg, Variant wParam = 0, Variant lParam1 = 0)
    {
        // lParam2 is always 0 here; calls that answer through lParam2 use sendImpulse directly.
        Variant lParam2 = 0;
        const int32_t result = m_brain->sendImpulse(uMsg, wParam, lParam1, lParam2);
        return { result, lParam1 };
    }
    // An empty text in lParam1 receives the list; "?" shows that no text came back.
    std::string fileTypes() { return send(IMPULSE_GET_FILE_TYPES, 0, "").lParam1.toTextOr("?"); }
    // Playable only when the cell replaces the false in lParam1 with true.
    bool playable(const std::string& path) { return send(IMPULSE_IS_PLAYABLE, path, false).lParam1 == Variant(true); }

    // Declared before m_brain, so the folder is created first and removed only after the brain is
    // gone.
    test::TempFolder m_folder;
    OwnedBrain m_brain = makeBrain(OMX_BIN_DIR "/Ombrix");
};

TEST_F(FormatPluginTest, TypeListFollowsThePluginFilesInTheCellsFolder)
{
    // Capacity counts the loaded cells: the one cell, with the codec layer not taken for a second.
    ASSERT_EQ(m_brain->Capacity(), 1) << "the cell, and no plug-in taken for a cell";
    EXPECT_EQ(fileTypes(), "") << "nothing before the start";
    // Before START the cell leaves the impulse unprocessed and lParam1 untouched at 7.
    const Answer early = send(IMPULSE_IS_PLAYABLE, "song.mp3", 7);
    EXPECT_EQ(early.result, RESULT_NOT_PROCESSED);
    EXPECT_EQ(early.lParam1, Variant(7));

    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // built name -> installed name
        std::string added;
    };
    // Each case lists files to install, as built name and installed name, and the patterns they
    // must add.
    const Case cases[] = {
        { "no plug-in", {}, "" },
        { "FLAC", { { kFlacPlugin, kFlacPlugin } }, ";*.FLAC;*.FLA" },
        { "Opus", { { kOpusPlugin, kOpusPlugin } }, ";*.OPUS" },
        { "both, in name order", { { kOpusPlugin, kOpusPlugin }, { kFlacPlugin, kFlacPlugin } },
            ";*.FLAC;*.FLA;*.OPUS" },
        { "a second dot or no prefix hides a plug-in",
            { { kFlacPlugin, OMX_FORMAT_PLUGIN_PREFIX "flac.old.so" }, { kFlacPlugin, "flac.so" } }, "" },
    };
    for (const Case& c : cases) {
        for (const auto& [built, installed] : c.files)
            install(built, installed);
        // Each case starts the cell again, so the list is built from the folder as it stands at
        // that start.
        EXPECT_EQ(send(IMPULSE_START).result, RESULT_PROCESSED) << c.what;
        const Answer types = send(IMPULSE_GET_FILE_TYPES, 0, "");
        EXPECT_EQ(types.result, RESULT_PROCESSED);
        EXPECT_EQ(types.lParam1, Variant(kBaseTypes + c.added)) << c.what;
        // A .flac path is playable exactly when the list has gained FLAC.
        EXPECT_EQ(playable("/music/song.flac"), c.added.find("FLAC") != std::string::npos) << c.what;
        // Shuts the cell down and removes the case's files, so the next case starts from an empty
        // folder.
        EXPECT_EQ(send(IMPULSE_SHUTDOWN).result, RESULT_PROCESSED);
        for (const auto& [built, installed] : c.files)
            std::filesystem::remove(cellFolder() / installed);
    }

    // Files named as plug-ins that are none add nothing, and stop no other.
    test::writeText(cellFolder() / (OMX_FORMAT_PLUGIN_PREFIX "notes.so"), "not a library\n");
    // Both files that are not plug-ins sit in the folder beside the real plug-ins.
    std::filesystem::copy_file(OMX_TEST_CELL, cellFolder() / (OMX_FORMAT_PLUGIN_PREFIX "cell.so"));
    install(kFlacPlugin, kFlacPlugin);
    install(kOpusPlugin, kOpusPlugin);
    send(IMPULSE_START);
    EXPECT_EQ(fileTypes(), kBaseTypes + ";*.FLAC;*.FLA;*.OPUS");
    // A second START without a shutdown must not add the patterns twice.
    send(IMPULSE_START);
    EXPECT_EQ(fileTypes(), kBaseTypes + ";*.FLAC;*.FLA;*.OPUS") << "a second start builds the same list";
}

TEST_F(FormatPluginTest, PlayableIsAWholeListedExtensionInAnyCase)
{
    install(kFlacPlugin, kFlacPlugin);
    send(IMPULSE_START);
    // Each case pairs a path with whether the cell must call it playable.
    const std::pair<std::string, bool> cases[] = {
        { "song.Mp3", true },
        { "/music/song.flac", true },
        { "/music/Song.FLA", true },
        { "/music/a.aif", true },
        { "/music/b.AIFF", true },
        { "/music/c.aifc", true },
        { "/music/album.2/song.ogg", true },
        // Parts of listed extensions are not listed ones.
        { "junk.a", false },
        { "x.fl", false },
        { "x.i", false },
        { "x.m", false },
        { "x.MP", false },
        { "x.o", false },
        { "x.s", false },
        { "x.S3", false },
        { "x.w", false },
        { "x.x", false },
        { "x.mp3x", false },
        { "MP3", false },  // no dot, no extension
        { "/music/noext", false },
        { "/music.mp3/noext", false },  // the last dot is a folder's
        { "song.", false },
        { "song.wma", false },
        { "song.opus", false },
    };
    for (const auto& [path, expected] : cases) {
        const Answer answer = send(IMPULSE_IS_PLAYABLE, path, 7);
        // A playable path is answered as selfishly processed with lParam1 set to true; any other
        // path is left unprocessed, with lParam1 still 7.
        EXPECT_EQ(answer.result, expected ? RESULT_SELFISH_PROCESSED : RESULT_NOT_PROCESSED) << path;
        EXPECT_EQ(answer.lParam1, expected ? Variant(true) : Variant(7)) << path;
    }
}

TEST_F(FormatPluginTest, PlaysFlacAndOpusWithTheirLengthAndFormat)
{
    install(kFlacPlugin, kFlacPlugin);
    install(kOpusPlugin, kOpusPlugin);
    send(IMPULSE_START);
    struct Case {
        std::string name;
        int sourceRate;
        int channels;
        std::string options;
        int frequency;
    };
    const Case cases[] = {
        { "tone.flac", 44100, 2, "", 44100 },
        { "mono.flac", 22050, 1, "", 22050 },
        { "tone.opus", 48000, 2, "-c:a libopus", 48000 },
        { "mono.opus", 44100, 1, "-c:a libopus", 48000 },
    };
    for (const Case& c : cases) {
        const auto file = test::writeTone(m_folder.path() / c.name, 440, 3, c.sourceRate, c.channels, c.options);
        // IMPULSE_PLAY_FILE answers in lParam2, not lParam1, so this sends the impulse directly
        // and keeps lParam2 in the Answer.
        const Answer started = [&] {
            Variant path = file.string();
            Variant lParam2 = false;
            const int32_t result = m_brain->sendImpulse(IMPULSE_PLAY_FILE, 0, path, lParam2);
            return Answer { result, lParam2 };
        }();
        // A file that fails to play stops the test, since the questions that follow need it
        // playing.
        ASSERT_EQ(started.lParam1, Variant(true)) << c.name;
        // The length is answered in whole seconds.
        EXPECT_EQ(send(IMPULSE_GET_LENGTH).lParam1.toInt32Or(-1), 3) << c.name;
        // Both Opus cases must answer 48000, whatever rate the source had.
        EXPECT_EQ(send(IMPULSE_GET_FREQUENCY).lParam1.toInt32Or(-1), c.frequency) << c.name;
        EXPECT_EQ(send(IMPULSE_GET_CHANNELS).lParam1.toInt32Or(-1), c.channels) << c.name;
    }
}

}  // namespace
