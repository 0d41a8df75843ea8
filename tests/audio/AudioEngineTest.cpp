// The engine's output: devices changed under a playing channel, a sound
// server that goes away, and which addresses go to the network.
#include "AudioEngine.h"
#include "AudioFixtures.h"
#include "NetworkAddress.h"
#include "TestSupport.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <mutex>
#include <random>
#include <thread>

namespace {

using namespace omx;
using namespace omx::audio;
using namespace std::chrono_literals;

TEST(AudioEngine, KnowsNetworkAddressesByTheirScheme)
{
    const std::pair<const char*, bool> cases[] = {
        { "http://host/a.mp3", true },
        { "HTTPS://host/a.mp3", true },
        { "Ftp://host/a.mp3", true },
        { "http://", true },
        { "file:///music/a.mp3", false },
        { "rtsp://host/a", false },
        { "/music/http://a.mp3", false },
        { "http:/host/a.mp3", false },
        { "http", false },
        { "", false },
    };
    for (const auto& [address, network] : cases)
        EXPECT_EQ(isNetworkAddress(address), network) << address;
}

// SoundTouch throws at a rate above 192 kHz: such a file is refused, where
// its channel's tempo processing would have ended the program. The files
// are short, as a longer WAV file at any rate is one libopenmpt plays.
TEST(AudioEngine, OpensTempoChannelsAtTheRatesTempoProcessingTakes)
{
    test::TempFolder folder;
    const std::pair<int, bool> cases[] = { { 1000, true }, { 192000, true }, { 270144, false }, { 768000, false } };
    for (const auto& [rate, opens] : cases) {
        const auto file = folder.path() / (std::to_string(rate) + ".wav");
        test::writeWav(file, rate, std::vector<float>(100, 0.25F));
        const Handle channel = AudioEngine::instance().openTempoChannel(file.string());
        EXPECT_EQ(channel != 0, opens) << rate;
        AudioEngine::instance().freeChannel(channel);
    }
}

double playedSeconds(AudioEngine& engine, Handle channel)
{
    return engine.bytesToSeconds(channel, engine.position(channel).value_or(0)).value_or(0);
}

double processCpuSeconds()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Every write of the channel's thread may be the one during which play()
// puts another sink in place; under AddressSanitizer a sink freed while in
// use would end the test.
TEST(AudioEngineOutput, SwitchingDevicesWhilePlayingFreesNoSinkInUse)
{
    const char* server = std::getenv("OMX_TEST_PULSE_SERVER");
    if (server == nullptr)
        GTEST_SKIP() << "no test sound server";
    setenv("PULSE_SERVER", server, 1);
    test::TempFolder folder;
    const auto tone = test::writeTone(folder.path() / "tone.wav", 440, 10, 44100, 2);
    AudioEngine& engine = AudioEngine::instance();
    ASSERT_TRUE(engine.openOutput(AudioEngine::kNoSoundDevice));
    const Handle channel = engine.openTempoChannel(tone);
    ASSERT_NE(channel, 0U);
    ASSERT_TRUE(engine.play(channel, false));
    std::mt19937 random(3);
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(engine.openOutput(i % 2 == 0 ? AudioEngine::kDefaultDevice : AudioEngine::kNoSoundDevice));
        ASSERT_TRUE(engine.play(channel, false));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
    }
    EXPECT_EQ(engine.activity(channel), Activity::Playing);
    const double before = playedSeconds(engine, channel);
    EXPECT_TRUE(test::waitUntil([&] { return playedSeconds(engine, channel) > before + 0.5; })) << "it plays on";
    engine.closeOutput();
}

// What a fuzz target relies on to reach the end of a track without waiting
// for it: at 1,000 times the pace, a 10 s track ends within a second,
// positions and all, and the next output opened plays in real time again.
TEST(AudioEngineOutput, TheNoSoundDeviceCanPlayFasterThanHeard)
{
    test::TempFolder folder;
    const auto tone = test::writeTone(folder.path() / "tone.wav", 440, 10, 44100, 2);
    AudioEngine& engine = AudioEngine::instance();
    engine.setNoSoundSpeed(1000);
    ASSERT_TRUE(engine.openOutput(AudioEngine::kNoSoundDevice));
    engine.setNoSoundSpeed(1);
    const Handle fast = engine.openTempoChannel(tone);
    ASSERT_TRUE(engine.play(fast, false));
    EXPECT_TRUE(test::waitUntil([&] { return engine.activity(fast) == Activity::Stopped; }, 1s));
    EXPECT_NEAR(playedSeconds(engine, fast), 10.0, 0.05);

    ASSERT_TRUE(engine.openOutput(AudioEngine::kNoSoundDevice));
    const Handle heard = engine.openTempoChannel(tone);
    ASSERT_TRUE(engine.play(heard, false));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(engine.activity(heard), Activity::Playing);
    EXPECT_LT(playedSeconds(engine, heard), 1.0);
    engine.closeOutput();
}

// Warnings of the engine's log category, from any thread.
std::mutex g_warningsMutex;
std::vector<std::string> g_warnings;

void keepAudioWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtWarningMsg || context.category == nullptr || std::string_view(context.category) != "ombrix.audio")
        return;
    const std::lock_guard lock(g_warningsMutex);
    g_warnings.push_back(message.toStdString());
}

size_t warningsContaining(const std::string& text)
{
    const std::lock_guard lock(g_warningsMutex);
    return static_cast<size_t>(std::count_if(
        g_warnings.begin(), g_warnings.end(), [&](const std::string& w) { return w.find(text) != std::string::npos; }));
}

TEST(AudioEngineOutput, ASoundServerThatGoesAwayIsLoggedAndPlaybackKeepsItsPace)
{
    test::PrivateSoundServer server;
    if (!server.running())
        GTEST_SKIP() << "pulseaudio does not start here";
    setenv("PULSE_SERVER", server.address().c_str(), 1);
    qInstallMessageHandler(keepAudioWarnings);
    test::TempFolder folder;
    const auto tone = test::writeTone(folder.path() / "tone.wav", 440, 20, 44100, 2);
    AudioEngine& engine = AudioEngine::instance();
    ASSERT_TRUE(engine.openOutput(AudioEngine::kDefaultDevice));
    engine.setBufferLength(2000ms);
    engine.setUpdatePeriod(50ms);
    const Handle channel = engine.openTempoChannel(tone);
    ASSERT_TRUE(engine.play(channel, false));
    ASSERT_TRUE(test::waitUntil([&] { return playedSeconds(engine, channel) >= 0.5; }));

    server.end();
    ASSERT_TRUE(test::waitUntil([] { return warningsContaining("Writing to the sound server failed") > 0; }));
    const double cpuBefore = processCpuSeconds();
    const double positionBefore = playedSeconds(engine, channel);
    const auto before = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(2000ms);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_NEAR((playedSeconds(engine, channel) - positionBefore) / seconds, 1.0, 0.25)
        << "the channel keeps the pace of the sound";
    EXPECT_LT((processCpuSeconds() - cpuBefore) / seconds, 0.2) << "and does not spin";
    EXPECT_EQ(warningsContaining("Writing to the sound server failed"), 1U) << "once, not at every write";
    EXPECT_EQ(engine.activity(channel), Activity::Playing);
    engine.closeOutput();
    qInstallMessageHandler(nullptr);
}

}  // namespace
