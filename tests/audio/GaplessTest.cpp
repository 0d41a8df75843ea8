// Tracks played one after the other on a sound server with a desktop's
// latency (a null sink, heard through its monitor): a tone cut into pieces
// must sound as the whole tone.
#include "AudioFixtures.h"
#include "Brain.h"
#include "Impulses.h"
#include "TestSupport.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace {

using namespace omx;
using namespace std::chrono_literals;

class GaplessTest : public testing::Test {
protected:
    GaplessTest()
    {
        if (m_server.running())
            setenv("PULSE_SERVER", m_server.address().c_str(), 1);
        m_brain->search4Cells(OMX_BIN_DIR "/Sonell/", "*.so", true);
        send(IMPULSE_START);
        send(IMPULSE_SET_VOLUME, 100);
    }
    ~GaplessTest() override
    {
        send(IMPULSE_SHUTDOWN);
        unsetenv("PULSE_SERVER");
    }

    Variant send(int32_t uMsg, Variant wParam = 0, Variant lParam1 = 0, Variant lParam2 = 0)
    {
        m_brain->sendImpulse(uMsg, wParam, lParam1, lParam2);
        return lParam1;
    }
    bool active() { return send(IMPULSE_IS_ACTIVE, 0, true) == Variant(true); }
    bool play(const std::filesystem::path& file)
    {
        Variant path = file.string();
        Variant started = false;
        m_brain->sendImpulse(IMPULSE_PLAY_FILE, 0, path, started);
        return started == Variant(true);
    }

    enum class Naming { None, NextItem };
    // Plays the files in turn as the user interface does: a poll every 50 ms
    // and, once a track is over, the next one; with NextItem, each file is
    // named to follow as the one before starts. Returns what was heard.
    std::vector<int16_t> playInTurn(const std::vector<std::filesystem::path>& files, Naming naming)
    {
        test::MonitorRecording recording(m_server);
        EXPECT_TRUE(recording.started());
        const auto poll = [this] {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(40ms);
            return active();
        };
        if (naming == Naming::None) {
            for (const auto& file : files) {
                EXPECT_TRUE(play(file)) << file;
                EXPECT_TRUE(test::waitUntil([&] { return !poll(); }));
            }
        } else {
            EXPECT_TRUE(play(files.front()));
            for (size_t i = 1; i < files.size(); ++i) {
                send(IMPULSE_SET_NEXT_ITEM, files[i].string());
                // The next one sounds: the position starts again.
                int32_t last = 0;
                EXPECT_TRUE(test::waitUntil([&] {
                    poll();
                    const int32_t now = send(IMPULSE_GET_POSITION).toInt32Or(0);
                    return std::exchange(last, now) > now;
                }));
            }
            EXPECT_TRUE(test::waitUntil([&] { return !poll(); }));
        }
        // The monitor passes on what the sink played a moment later.
        std::this_thread::sleep_for(800ms);
        return recording.stop();
    }

    test::PrivateSoundServer m_server;
    test::TempFolder m_folder;
    OwnedBrain m_brain = makeBrain(OMX_BIN_DIR "/Ombrix");
};

// A sound server's latency once stood between two tracks: 1.96 s of
// silence on a null sink, where a pipe sink showed 70 ms.
TEST_F(GaplessTest, TheNextTrackFollowsWithoutTheServersLatencyBetween)
{
    if (!m_server.running())
        GTEST_SKIP() << "pulseaudio does not start here";
    const auto halves = test::writeCutTone(m_folder.path(), 440, { "first.wav", "second.wav" }, 2.0);
    const test::HeardTone heard = test::hearTone(playInTurn(halves, Naming::None));
    EXPECT_LT(heard.longestQuiet, 4410U) << "a gap under 100 ms";
    EXPECT_NEAR(static_cast<double>(heard.length) / 44100, 4.0 + static_cast<double>(heard.longestQuiet) / 44100, 0.05)
        << "both halves heard in full";
}

// A track of another rate once had a stream of its own, started while the
// last sound of the one before still played: on a sink that never rewinds
// it was heard 50-65 ms (named) and 105-210 ms (not named) after that.
TEST_F(GaplessTest, ATrackOfAnotherRateFollowsWithinAMoment)
{
    if (!m_server.running())
        GTEST_SKIP() << "pulseaudio does not start here";
    for (const Naming naming : { Naming::NextItem, Naming::None }) {
        test::TempFolder first;
        test::TempFolder second;
        const std::vector<std::filesystem::path> files = {
            test::writeCutTone(first.path(), 440, { "a.wav" }, 1.5, 44100).front(),
            test::writeCutTone(second.path(), 440, { "b.wav" }, 1.5, 48000).front(),
        };
        const test::HeardTone heard = test::hearTone(playInTurn(files, naming));
        EXPECT_LT(heard.longestQuiet, 2205U) << "named: " << (naming == Naming::NextItem) << ", under 50 ms";
        EXPECT_GT(static_cast<double>(heard.length - heard.longestQuiet) / 44100, 2.99)
            << "named: " << (naming == Naming::NextItem) << ", neither cut short";
    }
}

TEST_F(GaplessTest, PiecesOfOneToneNamedToFollowSoundAsTheWholeTone)
{
    if (!m_server.running())
        GTEST_SKIP() << "pulseaudio does not start here";
    const std::vector<std::vector<std::string>> albums = {
        { "a.wav", "b.wav", "c.wav" },
        { "a.mp3", "b.mp3" },
        { "a.ogg", "b.ogg" },
        { "a.flac", "b.flac" },
        { "a.mp3", "b.ogg", "c.flac" },
    };
    for (const auto& names : albums) {
        test::TempFolder folder;
        const auto pieces = test::writeCutTone(folder.path(), 440, names, 1.5);
        const std::vector<int16_t> heard = playInTurn(pieces, Naming::NextItem);
        const test::HeardTone tone = test::hearTone(heard);
        const auto jumps = test::toneDiscontinuities(heard, 440);
        EXPECT_TRUE(jumps.empty()) << names.front() << ": " << jumps.size() << " jumps, the first "
                                   << (jumps.empty() ? 0 : jumps.front() - tone.first) << " samples in";
        // Exact but for the quiet first and last samples of the sine.
        EXPECT_NEAR(static_cast<double>(tone.length), 66150.0 * static_cast<double>(names.size()), 8)
            << names.front() << ": every piece in full";
    }
}

}  // namespace
