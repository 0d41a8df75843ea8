#pragma once

#include "CodecLayer.h"
#include "KeptThread.h"
#include "effects/Effect.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace omx::audio {

enum class Activity { Stopped, Playing, Stalled, Paused };

// What a channel needs of the open output to play. The device holds at most
// the buffer length of sound (capped at Channel::kDeviceBuffer), and the
// playing thread tops a real device up every update period, or the no-sound
// device when it has played down to one update period: with 300 ms and 50
// ms it wakes every 50 ms for a real device and every 250 ms for the
// no-sound one. The no-sound device plays noSoundSpeed times as fast as
// sound is heard (AudioEngine::setNoSoundSpeed).
struct OutputSettings {
    OutputKind kind;
    std::chrono::milliseconds bufferLength;
    std::chrono::milliseconds updatePeriod;
    int noSoundSpeed = 1;
};

// A tempo channel over a decoding source, which it owns and frees with it.
// Tempo and pitch go through the codec layer's tempo processor; positions and lengths stay in the
// source's timeline: a 10 s file is 10 s long at any tempo. While it plays,
// a thread of its own decodes and feeds a stream of the output device.
//
// Decoding a network stream can wait on the network, so the decoder has a
// lock of its own: commands and queries only touch the channel's state and
// never wait for a decode. Seeks are requests that the decoder carries out
// before its next read.
class Channel {
public:
    static constexpr int kSpectrumSize = 512;
    // Sound goes to the device with volume and effects applied, so a change
    // is heard once what the device holds has played: at most this long.
    // Of it, the sound server keeps up to half in its own buffers (50 ms on
    // a null sink), and what is left is the margin for a playing thread or
    // a sound server that runs late on a busy machine: with 200 ms the
    // sound broke off now and then under load.
    static constexpr std::chrono::milliseconds kDeviceBuffer { 300 };
    // A tempo or pitch of -100 leaves that one as it is; other values are
    // held to what SoundTouch does well: a quarter to four times the tempo,
    // and two octaves either way. Together they make SoundTouch take at
    // most 16 times as much sound as it gives, or give 16 times as much.
    static constexpr float kUnchanged = -100.0F;
    static constexpr float kMinTempoPercent = -75.0F;
    static constexpr float kMaxTempoPercent = 300.0F;
    static constexpr float kMaxPitchSemitones = 24.0F;

    // Whether a source's format is one a channel can carry: SoundTouch takes
    // 1 to 16 channels and rates up to 192 kHz (above, it throws), and
    // rates below 1 kHz are no real sound.
    static bool canCarry(const Source& source);

    // The codec layer makes the tempo processor and the device streams.
    Channel(CodecLayer& codecs, std::unique_ptr<Source> source);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Decodes without playing, as fast as it goes; for a channel that is not playing.
    int read(float* interleaved, int frames);

    bool play(const OutputSettings& output, bool restart);
    void pause();
    void stop();
    Activity activity() const;

    void setVolume(int volume);
    // Sets each source's level by its loudness tags, from the next update on.
    void setReplayGain(ReplayGainMode mode);
    void setTempo(float percent);
    void setPitch(float semitones);

    int sampleRate() const { return m_rate; }
    int channels() const { return m_channels; }
    // Of the source being heard, which is the one followed until its
    // follower starts to sound.
    int64_t lengthFrames() const;
    int64_t positionFrames() const;
    // Its rate and channel count as it was made, also where it plays
    // converted to the channel's.
    SoundFormat heardFormat() const;

    // A source to decode on from the moment this one's ends, into the same
    // device stream, so that not a sample lies between them; one at a time,
    // replacing one queued before. One of another format is converted to the
    // channel's where that loses nothing that is heard (convertsWithoutLoss);
    // else false, and nothing queued.
    bool follow(std::unique_ptr<Source> next);
    // Whether a follower in one format sounds the same converted to a
    // stream in another: the stream's rate holds all of its sound, or all
    // that is heard (up to 20 kHz, as 44.1 kHz does), and its channels are
    // the stream's, or mono on a stereo stream. A 48 kHz piece after one of
    // 44.1 kHz is carried; one of 44.1 kHz after 22.05 kHz would lose all
    // above 11 kHz, and stereo after mono its stereo, so those are not.
    static bool convertsWithoutLoss(SoundFormat stream, SoundFormat follower);
    // Forgets a source queued to follow that has not started yet.
    void dropFollower();
    // How many followers have started to sound so far: each becomes the
    // source whose position and length the channel tells.
    uint64_t followersHeard() const;
    // While the whole source has been given to the device and it plays
    // the last of it: how long that takes still. A follower given
    // meanwhile, or even after, plays on in the same stream.
    std::optional<std::chrono::microseconds> tailLeft() const;
    bool setPositionFrames(int64_t frame);

    // The kSpectrumSize frames heard last, mixed to mono; for a channel that
    // is not playing, the last ones decoded.
    std::vector<float> recentSamples() const;

    // Sound processors, run in the order they were added, after tempo and
    // pitch and before the volume. Changes act on the next update period.
    void addEffect(uint32_t handle, std::unique_ptr<Effect> effect);
    bool removeEffect(uint32_t handle);
    std::optional<EffectParameters> effectParameters(uint32_t handle) const;
    bool setEffectParameters(uint32_t handle, const EffectParameters& parameters);

private:
    // What a decode did, for the state to take over.
    struct Decoded {
        int frames = 0;
        int64_t sourceFrames = 0;  // frames taken from the source
        double held = 0;  // source frames still inside SoundTouch
        bool ended = false;  // nothing more will come
        bool followed = false;  // the follower took over: sourceFrames are its own
    };
    // Where the source followed ends in the sound written to the device.
    struct Boundary {
        int64_t writtenFrames = 0;  // the follower's first frame among those written
        int64_t followedLength = 0;
        SoundFormat followedFormat;
    };
    Decoded decode(float* interleaved, int frames);
    // Makes the follower the source, with m_decodeMutex held; false when
    // there is none.
    bool takeFollower();
    // Makes the source followed the source again, and the follower its
    // follower, from the start; with m_decodeMutex held.
    void restoreFollowed();
    int64_t framesOf(std::chrono::milliseconds duration) const;
    std::chrono::microseconds durationOf(int64_t frames) const;
    // All with m_mutex held.
    int64_t heardFrames() const;
    // Where in its source the sound heard now is: in the source followed
    // until its follower is heard.
    int64_t heardPosition() const;
    int64_t queuedFrames() const;
    // Whether the last follower has been decoded but not heard yet.
    bool followerPending() const;
    void requestSeek(int64_t frame);
    bool accept(const Decoded& decoded, uint64_t generation, const float* interleaved);
    void remember(const float* interleaved, int frames);
    void applyEffects(float* interleaved, int frames);
    void playLoop();
    // Waits until the device has played down to its refill level, or until
    // a command needs the thread. With m_mutex held; false when woken by a command.
    bool waitWhileQueued(std::unique_lock<std::mutex>& lock, int64_t frames, uint64_t generation);

    const int m_rate;
    const int m_channels;

    CodecLayer& m_codecs;

    // The decoder: the source and the tempo processor. Its length is asked
    // through m_lengthSource, which changes under m_mutex.
    std::mutex m_decodeMutex;
    std::unique_ptr<Source> m_source;
    std::unique_ptr<Source> m_followed;  // the source before, until its follower is heard
    std::unique_ptr<TempoProcessor> m_tempo;
    float m_appliedTempo = 1.0F;
    float m_appliedPitch = 0.0F;
    bool m_sourceEnded = false;  // the source gave its last frame

    // The effects, apart from both, so changing them never waits for a decode.
    mutable std::mutex m_effectsMutex;
    std::vector<std::pair<uint32_t, std::unique_ptr<Effect>>> m_effects;

    // The state.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    Activity m_activity = Activity::Stopped;
    float m_gain = 1.0F;
    ReplayGainMode m_replayGain = ReplayGainMode::Off;
    float m_tempoFactor = 1.0F;
    float m_pitchSemitones = 0.0F;
    int64_t m_sourceFrames = 0;  // source frames decoded so far
    double m_heldFrames = 0;  // of those, still inside the tempo processor
    int64_t m_queuedFrames = 0;  // queued at the device right after the last write
    std::chrono::steady_clock::time_point m_queuedAt = std::chrono::steady_clock::now();
    std::optional<int64_t> m_pendingSeek;
    const Source* m_lengthSource = nullptr;  // the source decoded now
    const Source* m_followedSource = nullptr;  // m_followed, while it lives
    std::unique_ptr<Source> m_follower;  // taken over by the decoder once the source ends
    uint64_t m_followersTaken = 0;
    std::optional<Boundary> m_boundary;  // of the last follower taken
    int64_t m_writtenFrames = 0;  // given to the device since the last seek
    bool m_restoreFollowed = false;  // a seek came before the follower was heard
    bool m_atEnd = false;  // the source was decoded to its end, no follower came
    // The position told last, and of which seek and source.
    struct PositionMark {
        uint64_t generation = 0;
        uint64_t followersHeard = 0;
        bool operator==(const PositionMark&) const = default;
    };
    mutable PositionMark m_positionMark;
    mutable int64_t m_lastPosition = 0;
    uint64_t m_generation = 0;  // counts seeks; a decode begun before one is dropped
    bool m_flushPending = false;
    // Also read by a decode without the lock, to give up at once.
    std::atomic<bool> m_quit { false };
    // Mono frames as decoded, enough to reach back past what the device holds.
    // Left unset at first: only frames put in are ever read.
    const size_t m_recentSize;
    std::unique_ptr<float[]> m_recent;
    uint64_t m_recentTotal = 0;  // frames ever put in, so the next goes to m_recentTotal % size

    // The playing thread holds a reference of its own while it uses the sink,
    // so play() can put another one here at any time.
    std::shared_ptr<Sink> m_sink;
    OutputSettings m_output {};
    KeptThread m_thread;
};

}  // namespace omx::audio
