// The real audio cell, loaded by a Brain from the build's plug-in folder and
// driven by impulses, playing real files to the no-sound device (or, where
// the test says so, to a PulseAudio daemon that writes what it plays into a pipe).
#include "Voice.h"
#include "AudioFixtures.h"
#include "Brain.h"
#include "Impulses.h"
#include "Library.h"
#include "ModuleWriter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

using namespace omx;
using namespace std::chrono_literals;

struct Answer {
    int32_t result;
    Variant lParam1;
    Variant lParam2;
};

class VoiceTest : public testing::Test {
protected:
    VoiceTest() { m_brain->search4Cells(OMX_BIN_DIR "/Sonell/", "*.so", true); }
    ~VoiceTest() override { send(IMPULSE_SHUTDOWN); }

    Answer send(int32_t uMsg, Variant wParam = 0, Variant lParam1 = 0, Variant lParam2 = 0)
    {
        const int32_t result = m_brain->sendImpulse(uMsg, wParam, lParam1, lParam2);
        return { result, lParam1, lParam2 };
    }
    int32_t query(int32_t uMsg) { return send(uMsg).lParam1.toInt32Or(-99); }
    int32_t position() { return query(IMPULSE_GET_POSITION); }
    // When the position was first seen at or past a number of seconds.
    std::chrono::steady_clock::time_point reached(int32_t seconds)
    {
        EXPECT_TRUE(test::waitUntil([&] { return position() >= seconds; })) << "never reached " << seconds << " s";
        return std::chrono::steady_clock::now();
    }
    bool play(const std::string& path) { return send(IMPULSE_PLAY_FILE, 0, path, false).lParam2 == Variant(true); }
    bool active() { return send(IMPULSE_IS_ACTIVE, 0, true).lParam1 == Variant(true); }
    std::filesystem::path file(const std::string& name) const { return m_folder.path() / name; }

    test::TempFolder m_folder;
    OwnedBrain m_brain = makeBrain(OMX_BIN_DIR "/Ombrix");
};

TEST_F(VoiceTest, PlaysEveryBaseFormatWithItsLengthAndFormat)
{
    struct Case {
        std::string name;
        int rate;
        int channels;
        int seconds;
        std::string options;
    };
    const Case cases[] = {
        { "tone.mp3", 44100, 2, 3, "" },
        { "tone.mp2", 48000, 2, 3, "" },
        { "tone.ogg", 44100, 1, 3, "" },
        { "tone.wav", 22050, 1, 3, "" },
        { "tone.aiff", 44100, 2, 3, "" },
        { "tone.aif", 22050, 1, 3, "-f aiff" },
        // Little-endian samples make FFmpeg write the AIFF-C form.
        { "tone.aifc", 44100, 2, 3, "-c:a pcm_s16le -f aiff" },
    };
    ASSERT_EQ(m_brain->Capacity(), 1);
    EXPECT_EQ(query(IMPULSE_QUERY_FAMILY), FAMILY_AUDIO);
    send(IMPULSE_START);
    for (const Case& c : cases) {
        test::writeTone(file(c.name), 440, c.seconds, c.rate, c.channels, c.options);
        EXPECT_EQ(send(IMPULSE_IS_PLAYABLE, file(c.name).string(), false).lParam1, Variant(true)) << c.name;
        ASSERT_TRUE(play(file(c.name))) << c.name;
        EXPECT_EQ(query(IMPULSE_GET_LENGTH), c.seconds) << c.name;
        EXPECT_EQ(query(IMPULSE_GET_FREQUENCY), c.rate) << c.name;
        EXPECT_EQ(query(IMPULSE_GET_CHANNELS), c.channels) << c.name;
        EXPECT_EQ(query(IMPULSE_GET_BITS), 32) << c.name;
        EXPECT_EQ(send(IMPULSE_GET_LENGTH_TEXT, 0, "").lParam1, Variant("00:0" + std::to_string(c.seconds)));
        EXPECT_TRUE(active()) << c.name;
    }
    // Tracker modules are no streams: the second attempt opens them.
    struct ModuleCase {
        std::string name;
        std::vector<uint8_t> bytes;
    };
    const ModuleCase modules[] = {
        { "song.mod", fixtures::writeMod({ .patterns = 2 }) },  // 2 x 7.68 s
        { "song.xm", fixtures::writeXm({ .patterns = 2 }) },
    };
    for (const ModuleCase& module : modules) {
        test::writeBytes(file(module.name), std::vector<char>(module.bytes.begin(), module.bytes.end()));
        ASSERT_TRUE(play(file(module.name))) << module.name;
        EXPECT_EQ(query(IMPULSE_GET_LENGTH), 15) << module.name;
        EXPECT_EQ(query(IMPULSE_GET_FREQUENCY), 44100);
        EXPECT_EQ(query(IMPULSE_GET_CHANNELS), 2);
    }
    send(IMPULSE_STOP);
    EXPECT_FALSE(active());
    EXPECT_EQ(query(IMPULSE_GET_POSITION), 0);
    EXPECT_EQ(query(IMPULSE_GET_FREQUENCY), 0);
}

double secondsBetween(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Positions are whole seconds, so rates are measured between the moments two
// positions are first seen, some seconds apart.
TEST_F(VoiceTest, PausesResumesSeeksAndEndsInRealTime)
{
    test::writeTone(file("ten.wav"), 440, 10, 44100, 2);
    ASSERT_TRUE(play(file("ten.wav")));
    reached(1);
    send(IMPULSE_PAUSE, false);
    const int32_t paused = position();
    ASSERT_GE(paused, 1);
    ASSERT_LE(paused, 8);
    EXPECT_EQ(send(IMPULSE_GET_TIME_TEXT, false, "").lParam1, Variant("00:0" + std::to_string(paused)));
    EXPECT_EQ(send(IMPULSE_GET_TIME_TEXT, true, "").lParam1, Variant("00:0" + std::to_string(10 - paused)));
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(position(), paused) << "a paused channel stands still";
    EXPECT_TRUE(active()) << "paused counts as active";
    send(IMPULSE_PAUSE, true);
    EXPECT_EQ(position(), paused) << "pausing a paused channel changes nothing";
    send(IMPULSE_PAUSE, false);
    // A moment later the position may already round up to the next second.
    EXPECT_NEAR(position(), paused, 1) << "it resumes where it stopped";
    const auto first = reached(paused + 1);
    const auto second = reached(paused + 3);
    EXPECT_NEAR(secondsBetween(first, second), 2.0, 0.5) << "2 s of sound take 2 s";

    send(IMPULSE_SEEK, 8);
    EXPECT_EQ(position(), 8);
    const auto seeked = std::chrono::steady_clock::now();
    ASSERT_TRUE(test::waitUntil([&] { return !active(); })) << "the track ends";
    EXPECT_GT(secondsBetween(seeked, std::chrono::steady_clock::now()), 1.5) << "after its last 2 s have played";
}

// A follower of another rate and channel count plays on in the stream of
// the track before, converted to its format; to the user it is what it is.
TEST_F(VoiceTest, AFollowerPlayingConvertedTellsItsOwnFormatAndTime)
{
    test::writeTone(file("first.wav"), 440, 1, 44100, 2);
    test::writeTone(file("next.wav"), 440, 10, 48000, 1);
    ASSERT_TRUE(play(file("first.wav")));
    send(IMPULSE_SET_NEXT_ITEM, file("next.wav").string());
    // Counted in 44.1 kHz frames as if they were its own, it would be 11 s long.
    ASSERT_TRUE(test::waitUntil([&] { return query(IMPULSE_GET_LENGTH) == 10; })) << "the next one sounds";
    EXPECT_TRUE(active());
    EXPECT_EQ(query(IMPULSE_GET_FREQUENCY), 48000);
    EXPECT_EQ(query(IMPULSE_GET_CHANNELS), 1);
    EXPECT_LE(position(), 1);

    send(IMPULSE_SEEK, 8);
    EXPECT_EQ(position(), 8);
    const auto seeked = std::chrono::steady_clock::now();
    ASSERT_TRUE(test::waitUntil([&] { return !active(); })) << "the track ends";
    EXPECT_NEAR(secondsBetween(seeked, std::chrono::steady_clock::now()), 2.0, 0.5) << "after its last 2 s";
}

TEST_F(VoiceTest, TempoMovesThePositionFasterInTheSourceTimeline)
{
    test::writeTone(file("ten.wav"), 440, 10, 44100, 2);
    send(IMPULSE_SET_TEMPO, 50);
    ASSERT_TRUE(play(file("ten.wav")));
    EXPECT_EQ(query(IMPULSE_GET_LENGTH), 10) << "the length does not depend on the tempo";
    const auto first = reached(2);
    const auto second = reached(8);
    EXPECT_NEAR(6.0 / secondsBetween(first, second), 1.5, 0.2) << "1.5 s of the file per second";
}

// -100 leaves tempo or pitch as it is; any other value is held to what the
// engine can do, and none of them holds up a command.
TEST_F(VoiceTest, NoTempoOrPitchStallsPlaybackOrACommand)
{
    test::writeTone(file("ten.wav"), 440, 10, 44100, 2);
    const auto quickly = [](const std::function<void()>& command) {
        const auto start = std::chrono::steady_clock::now();
        command();
        return secondsBetween(start, std::chrono::steady_clock::now()) < 1.0;
    };
    // Each value is set while a channel plays and then put on the next one.
    for (const int32_t value : { -100, INT_MIN, INT_MAX, -99, 1000 }) {
        EXPECT_TRUE(quickly([&] { EXPECT_TRUE(play(file("ten.wav"))); })) << value;
        EXPECT_TRUE(quickly([&] { send(IMPULSE_SET_TEMPO, value); })) << value;
        EXPECT_TRUE(quickly([&] { send(IMPULSE_SET_PITCH, value); })) << value;
        std::this_thread::sleep_for(300ms);  // time for the playing thread to work with them
        EXPECT_TRUE(quickly([&] { send(IMPULSE_SEEK, 5); })) << value;
        EXPECT_TRUE(quickly([&] { EXPECT_TRUE(play(file("ten.wav"))); })) << value;
        EXPECT_TRUE(quickly([&] { send(IMPULSE_STOP); })) << value;
    }
    send(IMPULSE_SET_TEMPO, -100);
    send(IMPULSE_SET_PITCH, -100);
    ASSERT_TRUE(play(file("ten.wav")));
    const auto first = reached(1);
    const auto second = reached(3);
    EXPECT_NEAR(secondsBetween(first, second), 2.0, 0.5) << "-100 plays at the normal tempo";
    EXPECT_TRUE(quickly([&] { send(IMPULSE_SHUTDOWN); }));
}

TEST_F(VoiceTest, AnswersBitRateAndSpectrum)
{
    test::writeTone(file("tone.mp3"), 1000, 10, 44100, 2, "-b:a 192k");
    ASSERT_TRUE(play(file("tone.mp3")));
    EXPECT_NEAR(query(IMPULSE_GET_BITRATE), 192, 2);

    // Half a second in, well past the encoder's silent start.
    reached(1);
    const Answer spectrum = send(IMPULSE_GET_SPECTRUM, 256, std::vector<float>(257, -1.0F));
    ASSERT_EQ(spectrum.result, RESULT_PROCESSED);
    const std::vector<float>& values = *spectrum.lParam1.floats();
    const auto peak = std::max_element(values.begin(), values.end()) - values.begin();
    EXPECT_NEAR(peak, 1000.0 * 512 / 44100, 1.0) << "1 kHz lies in bin 11.6";
    EXPECT_EQ(values[256], 0.0F) << "the element past the 256 magnitudes stays 0";
    // An error counts as no answer in a broadcast, and the array stays as it was.
    const Answer tooFar = send(IMPULSE_GET_SPECTRUM, 300, std::vector<float>(301, -1.0F));
    EXPECT_EQ(tooFar.result, RESULT_NOT_PROCESSED);
    EXPECT_EQ(tooFar.lParam1, Variant(std::vector<float>(301, -1.0F)));
    // Elements 0 to a negative index are none: nothing is copied, whatever
    // lParam1 holds, and that is no error.
    for (const int32_t last : { -1, -300, INT_MIN }) {
        for (const Variant& array : { Variant(std::vector<float>(4, -1.0F)), Variant(7) }) {
            const Answer none = send(IMPULSE_GET_SPECTRUM, last, array);
            EXPECT_EQ(none.result, RESULT_PROCESSED) << last;
            EXPECT_EQ(none.lParam1, array) << last;
        }
    }

    // A WAV header with no samples: a channel of length 0 has no bit rate.
    const std::string emptyWav("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x02\0\x44\xAC\0\0\x10\xB1\x02\0\x04\0\x10\0"
                               "data\0\0\0\0",
        44);
    test::writeText(file("empty.wav"), emptyWav);
    ASSERT_TRUE(play(file("empty.wav")));
    const Answer noRate = send(IMPULSE_GET_BITRATE, 0, 7);
    EXPECT_EQ(noRate.result, RESULT_NOT_PROCESSED) << "the error counts as no answer";
    EXPECT_EQ(noRate.lParam1, Variant(7)) << "and the answer stays untouched";
}

TEST_F(VoiceTest, BadInputIsNotStartedCostsThePreviousChannelAndTellsWhy)
{
    test::writeTone(file("good.wav"), 440, 5, 44100, 2);
    const std::string mp3 = test::readText(test::writeTone(file("good.mp3"), 440, 5, 44100, 2));
    test::writeText(file("truncated.mp3"), mp3.substr(0, 200));
    test::writeText(file("empty.mp3"), "");
    test::writeText(file("notes.txt"), "This is a shopping list, not a song.\n");
    test::writeText(file("notes.mp3"), "This is a shopping list, not a song.\n");
    std::vector<char> noise(64 * 1024);
    std::mt19937 random(1);
    for (char& c : noise)
        c = static_cast<char>(random());
    test::writeBytes(file("noise.mp3"), noise);
    test::LoopbackHttpServer garbage(m_folder.path(), test::LoopbackHttpServer::Behaviour::Garbage);
    test::LoopbackHttpServer server(m_folder.path());

    const std::pair<std::string, int32_t> bad[] = {
        { file("missing.mp3"), PLAY_ERROR_NOT_FOUND },
        { file("truncated.mp3"), PLAY_ERROR_DAMAGED },
        { file("empty.mp3"), PLAY_ERROR_DAMAGED },
        { file("notes.txt"), PLAY_ERROR_FORMAT },
        { file("notes.mp3"), PLAY_ERROR_FORMAT },
        { file("noise.mp3"), PLAY_ERROR_FORMAT },
        { m_folder.path(), PLAY_ERROR_FORMAT },
        { "http://127.0.0.1:1/refused.mp3", PLAY_ERROR_NETWORK },
        { garbage.url("garbage.mp3"), PLAY_ERROR_FORMAT },
        { server.url("missing.mp3"), PLAY_ERROR_NOT_FOUND },
    };
    for (const auto& [path, reason] : bad) {
        ASSERT_TRUE(play(file("good.wav")));
        EXPECT_EQ(send(IMPULSE_AUDIO_FAMILY, SUB_AUDIO_PLAY_ERROR).lParam1, Variant(PLAY_ERROR_NONE));
        const Answer answer = send(IMPULSE_PLAY_FILE, 0, path, false);
        EXPECT_EQ(answer.result, RESULT_SELFISH_PROCESSED) << path;
        EXPECT_EQ(answer.lParam2, Variant(false)) << path;
        EXPECT_FALSE(active()) << "the previous channel is gone: " << path;
        EXPECT_EQ(query(IMPULSE_GET_LENGTH), 0);
        const Answer why = send(IMPULSE_AUDIO_FAMILY, SUB_AUDIO_PLAY_ERROR);
        EXPECT_EQ(why.result, RESULT_SELFISH_PROCESSED);
        EXPECT_EQ(why.lParam1, Variant(reason)) << path;
    }
    EXPECT_EQ(send(IMPULSE_GET_BITRATE, 0, 7).lParam1, Variant(0)) << "no channel, no bit rate";
}

// The files are served as a plain static file server serves them: with a
// length and without byte ranges.
TEST_F(VoiceTest, AStreamTellsItsTrueLengthOrNoneAtAll)
{
    test::writeTone(file("tone.ogg"), 440, 30, 44100, 2);
    test::writeTone(file("tone.mp3"), 440, 30, 44100, 2);
    test::writeTone(file("radio.mp3"), 440, 5, 44100, 2, "-write_xing 0 -id3v2_version 0");
    test::LoopbackHttpServer server(m_folder.path());
    for (const char* name : { "tone.ogg", "tone.mp3" }) {
        ASSERT_TRUE(play(server.url(name)));
        int32_t length = 0;
        EXPECT_TRUE(test::waitUntil([&] { return (length = query(IMPULSE_GET_LENGTH)) != 0; }, 5s)) << name;
        EXPECT_EQ(length, 30) << name;
        EXPECT_EQ(send(IMPULSE_GET_LENGTH_TEXT, 0, "").lParam1, Variant("00:30")) << name;
        EXPECT_TRUE(active()) << name;
    }
    test::LoopbackHttpServer radio(m_folder.path(), test::LoopbackHttpServer::Behaviour::Endless);
    ASSERT_TRUE(play(radio.url("radio.mp3")));
    reached(6);
    EXPECT_TRUE(active()) << "past the end of the file it repeats";
    EXPECT_EQ(query(IMPULSE_GET_LENGTH), 0);
}

TEST_F(VoiceTest, PlaysHttpStreamsWhateverTheCaseOfThePrefix)
{
    test::writeTone(file("stream.mp3"), 440, 4, 44100, 2);
    test::writeTone(file("file.mp3"), 440, 4, 44100, 2, "-b:a 192k");
    test::LoopbackHttpServer server(m_folder.path());
    const std::string url = server.url("stream.mp3");
    ASSERT_TRUE(play(file("file.mp3")));
    ASSERT_TRUE(play("HTTP://" + url.substr(7)));
    reached(1);
    EXPECT_TRUE(active());
    EXPECT_EQ(query(IMPULSE_GET_FREQUENCY), 44100);
    EXPECT_EQ(query(IMPULSE_GET_LENGTH), 4);
    EXPECT_EQ(query(IMPULSE_GET_BITRATE), 0) << "a stream has no size to tell; the last file's is not its own";
}

TEST_F(VoiceTest, AStalledStreamFreezesNoCommand)
{
    test::writeTone(file("stream.mp3"), 440, 60, 44100, 2, "-b:a 128k");
    test::writeTone(file("next.wav"), 440, 1, 44100, 2);
    test::LoopbackHttpServer server(m_folder.path(), test::LoopbackHttpServer::Behaviour::Stall);
    ASSERT_TRUE(play(server.url("stream.mp3")));
    // 32 KiB at 128 kbit/s is 2 s of sound; then the server sends nothing more.
    // Once 1.5 s have been heard, the decoder, at most 0.2 s ahead, reaches
    // the stall within a few hundred milliseconds more. (Were it slower, the
    // commands below would only test less, never fail.)
    reached(2);
    std::this_thread::sleep_for(1000ms);
    const auto start = std::chrono::steady_clock::now();
    send(IMPULSE_GET_POSITION);
    send(IMPULSE_PAUSE, false);
    send(IMPULSE_SEEK, 1);
    send(IMPULSE_GET_TIME_TEXT, false, "");
    EXPECT_TRUE(play(file("next.wav"))) << "the stalled stream is let go at once";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms) << "no call waits for the network";
}

TEST(TimeText, ShowsMinutesAndSeconds)
{
    const std::pair<int, const char*> cases[] = {
        { 0, "00:00" },
        { 7, "00:07" },
        { 125, "02:05" },
        { 75, "01:15" },
        { 5999, "99:59" },
        { 6000, "100:00" },
        { -3, "00:00" },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(timeText(seconds), text) << seconds;
}

// An echo chosen before a channel exists is put on the next one, once,
// however often it is set.
TEST_F(VoiceTest, EffectsChosenBeforePlayingActOnTheNextChannel)
{
    const char* server = std::getenv("OMX_TEST_PULSE_SERVER");
    const char* pipe = std::getenv("OMX_TEST_PULSE_PIPE");
    if (server == nullptr || pipe == nullptr)
        GTEST_SKIP() << "no test sound server";
    setenv("PULSE_SERVER", server, 1);
    // A 50 ms burst of 1 kHz at 0.2 s, then silence.
    std::vector<float> burst(static_cast<size_t>(44100 * 2.0));
    for (size_t i = 0; i < 2205; ++i)
        burst[8820 + i] = 0.5F * static_cast<float>(std::sin(2 * 3.14159265 * 1000 * static_cast<double>(i) / 44100));
    test::writeWav(file("burst.wav"), 44100, burst);
    send(IMPULSE_SET_VOLUME, 100);
    EXPECT_EQ(send(IMPULSE_SET_ECHO, 1).result, RESULT_PROCESSED);
    EXPECT_EQ(send(IMPULSE_SET_ECHO, 1).result, RESULT_PROCESSED);
    test::PipeRecording recording(pipe);
    ASSERT_TRUE(play(file("burst.wav")));
    ASSERT_TRUE(test::waitUntil([&] { return !active(); }));
    // The channel ends once the server has played all of it; the sink then
    // needs a moment to pass it into the pipe.
    std::this_thread::sleep_for(300ms);
    const std::vector<int16_t> samples = recording.stop();

    // Bursts heard: runs of loud samples more than 0.1 s apart.
    std::vector<size_t> starts;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > 3000 && (starts.empty() || i - starts.back() > 4410))
            starts.push_back(i);
    }
    ASSERT_EQ(starts.size(), 2U) << "the burst and one echo";
    // The server's clock runs on: a machine too busy to feed it in time
    // stretches the gap with the silence played meanwhile (46 ms once, under
    // two builds and `stress`). The delay itself is measured sample-exact in
    // the effects tests.
    const double gap = static_cast<double>(starts[1] - starts[0]) / 44100;
    EXPECT_GE(gap, 0.99);
    EXPECT_LT(gap, 1.5);
}

TEST_F(VoiceTest, SoundReachesARealSoundServer)
{
    const char* server = std::getenv("OMX_TEST_PULSE_SERVER");
    const char* pipe = std::getenv("OMX_TEST_PULSE_PIPE");
    if (server == nullptr || pipe == nullptr)
        GTEST_SKIP() << "no test sound server";
    setenv("PULSE_SERVER", server, 1);
    test::writeTone(file("a440.wav"), 440, 2, 44100, 2);
    send(IMPULSE_SET_VOLUME, 100);
    test::PipeRecording recording(pipe);
    ASSERT_TRUE(play(file("a440.wav")));
    ASSERT_TRUE(test::waitUntil([&] { return !active(); }));
    std::this_thread::sleep_for(300ms);
    const std::vector<int16_t> samples = recording.stop();

    const auto loud = [](int16_t s) { return std::abs(s) > 500; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    ASSERT_LT(first, last) << "nothing was heard";
    // A machine too busy to feed the server in time has it play silence
    // meanwhile, which is no lost sound: quiet runs of 10 ms or more (a
    // 440 Hz tone is never quiet that long) do not count.
    ptrdiff_t heard = last - first;
    ptrdiff_t quiet = 0;
    int crossings = 0;
    for (auto it = first; it != last; ++it) {
        quiet = loud(*it) ? 0 : quiet + 1;
        if (quiet == 441)
            heard -= 441;
        else if (quiet > 441)
            --heard;
        if (it + 1 != last && *it < 0 && *(it + 1) >= 0)
            ++crossings;
    }
    const double seconds = static_cast<double>(heard) / 44100;
    EXPECT_NEAR(seconds, 2.0, 0.05);
    EXPECT_NEAR(crossings / seconds, 440.0, 5.0);
}

// Whether a library of that file name ("libavformat.so" matches
// "libavformat.so.60") is mapped into this process.
bool isMapped(const std::string& fileName)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/" + fileName) != std::string::npos)
            return true;
    }
    return false;
}

// Mapping the codec libraries' ~150 dependencies at the cell's load would
// hold up the player's start by about 125 ms: loading the cell maps none of
// them, and its first file brings them in through the codec layer.
TEST(VoiceCodecLayerTest, LoadingTheCellMapsNoCodecLibraryAndPlayingDoes)
{
    const auto cell = Library::load(OMX_BIN_DIR "/Sonell/Dovide.Sonell.so");
    ASSERT_TRUE(cell);
    for (const char* codecLibrary : { "libavformat.so", "libavcodec.so", "libswresample.so", "libavutil.so",
             "libopenmpt.so", "libSoundTouch.so", "libpulse-simple.so", "libasound.so", "libomxcodecs.so" })
        EXPECT_FALSE(isMapped(codecLibrary)) << codecLibrary;

    test::TempFolder folder;
    const auto tone = test::writeTone(folder.path() / "tone.wav", 440, 1, 44100, 2);
    OwnedBrain brain = makeBrain(OMX_BIN_DIR "/Ombrix");
    brain->search4Cells(OMX_BIN_DIR "/Sonell/", "*.so", true);
    ASSERT_EQ(brain->Capacity(), 1);
    Variant path = tone.string();
    Variant started = false;
    brain->sendImpulse(IMPULSE_PLAY_FILE, 0, path, started);
    EXPECT_EQ(started, Variant(true));
    EXPECT_TRUE(isMapped("libomxcodecs.so"));
    EXPECT_TRUE(isMapped("libavformat.so"));
    Variant unused;
    brain->sendImpulse(IMPULSE_SHUTDOWN, 0, unused, unused);
}

// A cell installed without its codec layer plays nothing, as if every file
// were undecodable, and answers every query as without a file.
TEST(VoiceCodecLayerTest, WithoutTheCodecLayerNothingPlaysAndNothingFails)
{
    test::TempFolder folder;
    std::filesystem::create_directory(folder.path() / "Sonell");
    std::filesystem::copy_file(OMX_BIN_DIR "/Sonell/Dovide.Sonell.so", folder.path() / "Sonell/Dovide.Sonell.so");
    std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", folder.path() / "lib");
    const auto tone = test::writeTone(folder.path() / "tone.wav", 440, 1, 44100, 2);
    OwnedBrain brain = makeBrain(OMX_BIN_DIR "/Ombrix");
    brain->search4Cells((folder.path() / "Sonell/").string(), "*.so", true);
    ASSERT_EQ(brain->Capacity(), 1);
    const auto send = [&](int32_t uMsg, Variant lParam1) {
        Variant lParam2 = false;
        brain->sendImpulse(uMsg, 0, lParam1, lParam2);
        return std::pair(lParam1, lParam2);
    };
    EXPECT_EQ(send(IMPULSE_PLAY_FILE, tone.string()).second, Variant(false));
    EXPECT_EQ(send(IMPULSE_IS_ACTIVE, true).first, Variant(false));
    EXPECT_EQ(send(IMPULSE_GET_LENGTH, -1).first, Variant(0));
    send(IMPULSE_SHUTDOWN, 0);
}

}  // namespace
