// A playlist of short tracks of every base format played on and on, each
// named to follow the one before, through the test sound server while two
// busy loops load the machine: every track must be heard in full, without
// a gap, and the position must keep moving. Two minutes by default;
// OMX_SOAK_SECONDS sets another length (bench/run.sh plays ten).
#include "AudioEngine.h"
#include "AudioFixtures.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

using namespace omx;
using namespace omx::audio;
using namespace std::chrono_literals;

constexpr int kRate = 44100;
constexpr int kTracks = 20;

// Track i is a tone of its own frequency, so that the recording tells
// which one sounds; lengths run from 1 to 2.5 s.
int frequencyOf(int track)
{
    return 200 + 100 * track;
}

double secondsOf(int track)
{
    return 1.0 + 0.25 * (track % 7);
}

struct HeardTrack {
    int track = 0;
    size_t first = 0;  // in samples
    size_t length = 0;
};

// The tracks in a recording, in order: 10 ms windows told apart by the
// frequency their zero crossings give, runs of one track joined across a
// break of up to 100 ms (counted in breaks). A window across two tracks, or
// in silence, belongs to none.
std::vector<HeardTrack> tracksIn(const std::vector<int16_t>& samples, int& breaks)
{
    constexpr size_t kWindow = kRate / 100;
    std::vector<HeardTrack> heard;
    for (size_t start = 0; start + kWindow <= samples.size(); start += kWindow) {
        std::vector<double> crossings;
        for (size_t i = start + 1; i < start + kWindow; ++i) {
            if ((samples[i - 1] < 0) != (samples[i] < 0)) {
                const double a = samples[i - 1];
                const double b = samples[i];
                crossings.push_back(static_cast<double>(i - 1) + a / (a - b));
            }
        }
        int track = -1;
        if (crossings.size() >= 3) {
            const double frequency
                = (static_cast<double>(crossings.size()) - 1) * kRate / 2 / (crossings.back() - crossings.front());
            const int nearest = static_cast<int>(std::lround((frequency - 200) / 100));
            if (nearest >= 0 && nearest < kTracks && std::abs(frequency - frequencyOf(nearest)) < 20)
                track = nearest;
        }
        if (track < 0)
            continue;
        const size_t end = heard.empty() ? 0 : heard.back().first + heard.back().length;
        if (!heard.empty() && heard.back().track == track && end + kRate / 10 >= start) {
            breaks += end < start ? 1 : 0;
            heard.back().length = start + kWindow - heard.back().first;
        } else
            heard.push_back({ track, start, kWindow });
    }
    // A window across two tracks may pass for a third.
    std::erase_if(heard, [](const HeardTrack& run) { return run.length < 3 * kWindow; });
    return heard;
}

class BusyLoops {
public:
    BusyLoops()
    {
        for (auto& loop : m_loops)
            loop = std::thread([this] {
                while (!m_stop)
                    m_spins.fetch_add(1, std::memory_order_relaxed);
            });
    }
    ~BusyLoops()
    {
        m_stop = true;
        for (auto& loop : m_loops)
            loop.join();
    }

private:
    std::atomic<bool> m_stop { false };
    std::atomic<uint64_t> m_spins { 0 };
    std::array<std::thread, 2> m_loops;
};

TEST(PlaybackSoak, ShortTracksOfEveryFormatPlayInFullUnderLoad)
{
    const char* server = std::getenv("OMX_TEST_PULSE_SERVER");
    const char* pipe = std::getenv("OMX_TEST_PULSE_PIPE");
    if (server == nullptr || pipe == nullptr)
        GTEST_SKIP() << "no test sound server";
    setenv("PULSE_SERVER", server, 1);
    const char* seconds = std::getenv("OMX_SOAK_SECONDS");
    const auto duration = std::chrono::seconds(seconds != nullptr ? std::atoi(seconds) : 120);

    test::TempFolder folder;
    const char* formats[] = { ".wav", ".mp3", ".ogg", ".flac" };
    std::vector<std::string> tracks;
    for (int i = 0; i < kTracks; ++i)
        tracks.push_back(test::writeTone(
            folder.path() / (std::to_string(i) + formats[i % 4]), frequencyOf(i), secondsOf(i), kRate, 2)
                             .string());

    AudioEngine& engine = AudioEngine::instance();
    ASSERT_TRUE(engine.openOutput(AudioEngine::kDefaultDevice));
    engine.setUpdatePeriod(50ms);
    const BusyLoops load;
    test::PipeRecording recording(pipe);
    const Handle channel = engine.openTempoChannel(tracks.front());
    ASSERT_NE(channel, 0U);
    engine.setVolume(channel, 100);
    ASSERT_TRUE(engine.play(channel, false));

    int playing = 0;
    uint64_t heard = 0;
    const auto nameNext = [&] { return engine.follow(channel, engine.openFile(tracks[(playing + 1) % kTracks])); };
    ASSERT_TRUE(nameNext());
    std::chrono::milliseconds longestStill { 0 };
    int64_t position = -1;
    auto movedAt = std::chrono::steady_clock::now();
    for (const auto end = std::chrono::steady_clock::now() + duration; std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(20ms);
        ASSERT_EQ(engine.activity(channel), Activity::Playing) << "the chain of tracks broke";
        const auto now = std::chrono::steady_clock::now();
        if (const uint64_t started = engine.followersHeard(channel).value_or(0); started != heard) {
            heard = started;
            playing = (playing + 1) % kTracks;
            ASSERT_TRUE(nameNext());
        }
        if (const int64_t at = engine.position(channel).value_or(0); at != position) {
            position = at;
            movedAt = now;
        }
        longestStill = std::max(longestStill, std::chrono::duration_cast<std::chrono::milliseconds>(now - movedAt));
    }
    engine.closeOutput();
    std::this_thread::sleep_for(300ms);
    const std::vector<int16_t> samples = recording.stop();

    EXPECT_LE(longestStill, 500ms) << "the position stood still";
    const test::HeardTone tone = test::hearTone(samples);
    EXPECT_LT(tone.longestQuiet, static_cast<size_t>(kRate / 10)) << "a gap of over 100 ms";
    int breaks = 0;
    const std::vector<HeardTrack> runs = tracksIn(samples, breaks);
    ASSERT_GE(runs.size(), 3U);
    std::printf("%zu tracks heard, %d breaks of 10-100 ms inside them, the position still for %lld ms at most\n",
        runs.size(), breaks, static_cast<long long>(longestStill.count()));
    // The first and the last were cut by the recording.
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        EXPECT_EQ(runs[i].track, (runs[i - 1].track + 1) % kTracks) << "a track left out at " << runs[i].first;
        EXPECT_NEAR(static_cast<double>(runs[i].length) / kRate, secondsOf(runs[i].track), 0.05)
            << "track " << runs[i].track << " at " << runs[i].first;
    }
    const double average = 1.0 + 0.25 * 3;
    EXPECT_GT(static_cast<double>(runs.size()), 0.9 * std::chrono::duration<double>(duration).count() / average)
        << "tracks heard";
}

}  // namespace
