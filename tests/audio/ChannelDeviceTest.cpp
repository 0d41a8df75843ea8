// A playing channel over a device that misreports as a sound server does
// on a busy machine: the sound must go on and the position move forward.
#include "Channel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <thread>

namespace {

using namespace omx::audio;
using namespace std::chrono_literals;

constexpr int kRate = 44100;

// A device that plays what it holds at the pace of a sound card. Like a
// sound server's stream it may stall: having run dry, it waits for more
// and meanwhile reports the same latency (its own and the server's).
class Device {
public:
    void write(int frames)
    {
        const std::lock_guard lock(m_mutex);
        playOn();
        m_queued += frames;
        m_stalled = false;
    }
    void flush()
    {
        const std::lock_guard lock(m_mutex);
        m_queued = 0;
        m_stalled = false;
    }
    int64_t latency()
    {
        const std::lock_guard lock(m_mutex);
        playOn();
        return m_stalled ? m_stalledLatency : static_cast<int64_t>(m_queued) + m_late;
    }
    void stall(int64_t latency)
    {
        const std::lock_guard lock(m_mutex);
        m_stalled = true;
        m_stalledLatency = latency;
    }
    // A timing update of the server that puts the latency higher from now on.
    void reportLater(int64_t frames)
    {
        const std::lock_guard lock(m_mutex);
        m_late += frames;
    }
    // How often it played all it held, so that silence was heard.
    int timesRunDry()
    {
        const std::lock_guard lock(m_mutex);
        playOn();
        return m_timesRunDry;
    }

private:
    void playOn()
    {
        const auto now = std::chrono::steady_clock::now();
        if (!m_stalled) {
            const double played = std::chrono::duration<double>(now - m_at).count() * kRate;
            m_timesRunDry += m_queued > 0 && played > m_queued ? 1 : 0;
            m_queued = std::max(0.0, m_queued - played);
        }
        m_at = now;
    }
    std::mutex m_mutex;
    double m_queued = 0;
    std::chrono::steady_clock::time_point m_at = std::chrono::steady_clock::now();
    bool m_stalled = false;
    int64_t m_stalledLatency = 0;
    int64_t m_late = 0;
    int m_timesRunDry = 0;
};

class DeviceSink final : public Sink {
public:
    explicit DeviceSink(Device& device)
        : m_device(device)
    {
    }
    bool write(const float*, int frames) override
    {
        // A sound server on a busy machine answers late now and then.
        if (m_writeDelay > 0ms && ++m_writes % 5 == 0)
            std::this_thread::sleep_for(m_writeDelay);
        m_device.write(frames);
        return true;
    }
    void flush() override { m_device.flush(); }
    int64_t latencyFrames() override { return m_device.latency(); }
    void delayWrites(std::chrono::milliseconds delay) { m_writeDelay = delay; }

private:
    Device& m_device;
    std::chrono::milliseconds m_writeDelay { 0 };
    int m_writes = 0;
};

// A stereo tone of the given length, decoded in the given share of the
// time it plays, as a decoder on a busy machine.
class ToneSource final : public Source {
public:
    explicit ToneSource(int64_t frames, double decodeTime = 0)
        : m_length(frames)
        , m_decodeTime(decodeTime)
    {
    }
    int read(float* interleaved, int frames) override
    {
        const auto count = static_cast<int>(std::min<int64_t>(frames, m_length - m_next));
        std::this_thread::sleep_for(std::chrono::duration<double>(m_decodeTime * count / kRate));
        for (int i = 0; i < count; ++i, ++m_next)
            interleaved[2 * i] = interleaved[2 * i + 1] = static_cast<float>(std::sin(0.06 * m_next) * 0.1);
        return count;
    }
    bool seek(int64_t frame) override
    {
        m_next = std::clamp<int64_t>(frame, 0, m_length);
        return true;
    }
    int64_t lengthFrames() const override { return m_length; }
    int sampleRate() const override { return kRate; }
    int channels() const override { return 2; }

private:
    int64_t m_length;
    double m_decodeTime;
    int64_t m_next = 0;
};

// Tempo and pitch stay as they are here.
class NoTempo final : public TempoProcessor {
public:
    void setTempo(float) override { }
    void setPitchSemitones(float) override { }
    void put(const float*, int) override { }
    int receive(float*, int) override { return 0; }
    int ready() const override { return 0; }
    int unprocessed() const override { return 0; }
    double inputOutputRatio() const override { return 1; }
    void flush() override { }
    void clear() override { }
};

class DeviceCodecs final : public CodecLayer {
public:
    explicit DeviceCodecs(Device& device)
        : m_device(device)
    {
    }
    std::unique_ptr<Source> openFile(const std::string&, OpenError&) override { return nullptr; }
    std::unique_ptr<Source> openModule(const std::string&, OpenError&) override { return nullptr; }
    ReplayGain readReplayGain(const std::string&) override { return {}; }
    std::unique_ptr<TempoProcessor> makeTempoProcessor(int, int) override { return std::make_unique<NoTempo>(); }
    std::unique_ptr<Source> convert(std::unique_ptr<Source>, SoundFormat) override { return nullptr; }
    std::optional<OutputKind> findRealOutput() override { return OutputKind::PulseAudio; }
    std::unique_ptr<Sink> openSink(
        OutputKind, int, int, std::chrono::milliseconds, std::chrono::milliseconds, int) override
    {
        auto sink = std::make_unique<DeviceSink>(m_device);
        sink->delayWrites(m_writeDelay);
        return sink;
    }
    void delayWrites(std::chrono::milliseconds delay) { m_writeDelay = delay; }
    std::array<float, 256> spectrumOf(const std::vector<float>&) override { return {}; }

private:
    Device& m_device;
    std::chrono::milliseconds m_writeDelay { 0 };
};

class ChannelDeviceTest : public testing::Test {
protected:
    void play()
    {
        ASSERT_TRUE(m_channel.play({ OutputKind::PulseAudio, 200ms, 50ms }, false));
        std::this_thread::sleep_for(300ms);
    }
    // The position's lowest and highest values over a while, with whether
    // it ever went back.
    struct Watched {
        int64_t first = 0;
        int64_t last = 0;
        bool wentBack = false;
    };
    Watched watch(std::chrono::milliseconds duration)
    {
        Watched watched;
        watched.first = watched.last = m_channel.positionFrames();
        for (const auto end = std::chrono::steady_clock::now() + duration; std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(2ms);
            const int64_t now = m_channel.positionFrames();
            watched.wentBack = watched.wentBack || now < watched.last;
            watched.last = now;
        }
        return watched;
    }

    Device m_device;
    DeviceCodecs m_codecs { m_device };
    Channel m_channel { m_codecs, std::make_unique<ToneSource>(60 * kRate) };
};

// A stream that ran dry waits for more, and a channel that believed the
// latency it reported waited for it to play down: silence and a position
// that stood still, with "Playing" shown, until a pause.
TEST_F(ChannelDeviceTest, AStreamThatStallsWithItsLatencyStandingIsFedOn)
{
    play();
    m_device.stall(kRate * 3 / 10);
    const Watched watched = watch(1s);
    EXPECT_GT(watched.last - watched.first, kRate / 2) << "the position went on";
    EXPECT_EQ(m_channel.activity(), Activity::Playing);
}

TEST_F(ChannelDeviceTest, ThePositionNeverGoesBackWhenTheLatencyIsPutHigher)
{
    play();
    std::thread later([this] {
        for (int i = 0; i < 10; ++i) {
            std::this_thread::sleep_for(50ms);
            m_device.reportLater(kRate / 50);
        }
    });
    const Watched watched = watch(800ms);
    later.join();
    EXPECT_FALSE(watched.wentBack);
    // 800 ms less the 200 ms the latency grew by, with room for a busy machine.
    EXPECT_GT(watched.last - watched.first, kRate * 3 / 10);
}

// The next track is decoded up to 200 ms before the one playing ends; a
// pause then once dropped the end of the track and counted the next as
// heard.
TEST_F(ChannelDeviceTest, APauseBeforeTheFollowerIsHeardKeepsTheEndOfTheTrack)
{
    Channel channel { m_codecs, std::make_unique<ToneSource>(kRate) };
    ASSERT_TRUE(channel.follow(std::make_unique<ToneSource>(2 * kRate)));
    ASSERT_TRUE(channel.play({ OutputKind::PulseAudio, 200ms, 50ms }, false));
    ASSERT_TRUE(omx::test::waitUntil([&] { return channel.positionFrames() > kRate * 91 / 100; }));
    ASSERT_EQ(channel.followersHeard(), 0U);
    channel.pause();
    EXPECT_EQ(channel.followersHeard(), 0U);
    EXPECT_EQ(channel.lengthFrames(), kRate);
    EXPECT_GT(channel.positionFrames(), kRate * 85 / 100);
    ASSERT_TRUE(channel.play({ OutputKind::PulseAudio, 200ms, 50ms }, false));
    EXPECT_TRUE(omx::test::waitUntil([&] { return channel.followersHeard() == 1U; })) << "the next one follows";
    EXPECT_EQ(channel.lengthFrames(), 2 * kRate);
    channel.stop();
}

// On a busy machine a decode, or a write the sound server answered late,
// once took longer than the 100 ms the device held when the playing thread
// topped it up: a break every half second, or now and then.
TEST_F(ChannelDeviceTest, ASlowDecoderOrServerPlaysWithoutABreak)
{
    for (const bool slowServer : { false, true }) {
        m_codecs.delayWrites(slowServer ? 110ms : 0ms);
        Channel channel { m_codecs, std::make_unique<ToneSource>(10 * kRate, slowServer ? 0 : 0.4) };
        const int dryBefore = m_device.timesRunDry();
        ASSERT_TRUE(channel.play({ OutputKind::PulseAudio, 200ms, 50ms }, false));
        ASSERT_TRUE(omx::test::waitUntil([&] { return channel.positionFrames() > 0; }));
        std::this_thread::sleep_for(3s);
        EXPECT_EQ(m_device.timesRunDry(), dryBefore) << "slow server: " << slowServer;
        channel.stop();
        m_device.flush();
    }
}

}  // namespace
