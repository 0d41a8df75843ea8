#pragma once

#include "AudioEngine.h"
#include "CellObject.h"
#include "KeptThread.h"

#include <QTimer>

#include <array>
#include <chrono>
#include <optional>
#include <string>

namespace omx {

// The audio cell: plays one file or network stream at a time through the
// audio engine and answers the user interface's playback commands and
// queries. The item named to follow plays on without a gap where the
// channel can carry it (its format, or one it converts to its own without
// loss: Channel::follow), else as soon as the channel ends; either way the
// cell announces it once it sounds, the one impulse it sends itself.
class Voice final : public CellObject {
public:
    // The engine version this cell was built for (high 16 bits).
    static constexpr uint32_t kExpectedEngineVersion = 0x0203;

    Voice();

protected:
    // Each handler answers the impulse's result code; RESULT_ERROR when a
    // value cannot be read or a query cannot be answered.
    int32_t handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant& lParam2) override;
    // Takes the connection only when the engine is the version it was built for.
    bool acceptConnect() override;

private:
    int32_t playFile(const Variant& path, Variant& started);
    // Opens and starts a channel; false when nothing opens the address.
    bool startChannel(const std::string& address);
    void setNextItem(const std::string& address);
    // Has the channel play on into a file without a gap; false when it
    // cannot (a format the channel does not carry, a network stream,
    // nothing opens it).
    bool followOn(const std::string& address);
    // Moves on to the item that follows once it sounds, or once the channel
    // ended where it could not follow on, and announces it.
    void followNextItem();
    // Whether the heard track may end within a few seconds: the follower is
    // looked for every 10 ms then, so what the user sees follows what is
    // heard at once, and a few times a second before.
    bool nearTheEnd();
    static constexpr std::chrono::milliseconds kFollowWatchNearTheEnd { 10 };
    static constexpr std::chrono::milliseconds kFollowWatchFarFromTheEnd { 250 };
    void stopPlayback();
    void rememberFileSize(const std::string& address);
    int32_t pause(const Variant& wParam);
    int32_t answerSeconds(std::optional<int64_t> bytes, Variant& answer);
    int32_t answerTimeText(bool remaining, Variant& answer);
    int32_t answerBitRate(Variant& answer);
    int32_t answerSpectrum(const Variant& lastIndex, Variant& values);
    static constexpr size_t kBandCount = 3;
    int32_t setEffect(int32_t uMsg, const Variant& wParam);
    // Each effect's apply step: false when the engine refused it.
    bool applyEffects();
    audio::Handle keepEffect(bool wanted, audio::Handle& effect, audio::EffectType type);
    bool applyEcho();
    bool applyReverb();
    bool applyBand(size_t band);
    void openOutput();
    std::optional<double> seconds(std::optional<int64_t> bytes);
    // The supported types: the base list and the types of every format
    // plug-in in the cell's folder, which it loads. Runs on a thread of its
    // own from IMPULSE_START: the plug-ins' codec libraries take a few
    // milliseconds to link, which the window's start-up need not wait for.
    std::string loadFormatPlugins();
    // Waits for that thread, the first time something needs its result.
    void awaitFormatPlugins();
    int32_t answerPlayable(const Variant& path, Variant& answer) const;

    audio::AudioEngine& m_engine = audio::AudioEngine::instance();
    audio::Handle m_channel = 0;
    bool m_outputOpen = false;
    bool m_playing = false;
    int32_t m_volume = 0;
    audio::ReplayGainMode m_replayGain = audio::ReplayGainMode::Off;
    int64_t m_fileSize = 0;
    // Why the last IMPULSE_PLAY_FILE did not start: a PLAY_ERROR_ code.
    int32_t m_playError = 0;
    // The item that follows; carried when the channel plays on into it.
    std::string m_nextItem;
    bool m_nextCarried = false;
    uint64_t m_followersAnnounced = 0;
    QTimer m_followWatch;
    // "*.MP3;*.MP2;...", upper case; empty until IMPULSE_START.
    std::string m_fileTypes;
    std::string m_loadedFileTypes;  // by the loading thread, then taken over
    audio::KeptThread m_formatPluginsLoading;
    // Effect settings live as long as the cell; the effect handles only as
    // long as the channel they are on.
    int32_t m_tempo = 0;
    int32_t m_pitch = 0;
    int32_t m_echo = 0;
    audio::Handle m_echoEffect = 0;
    int32_t m_reverb = 0;
    audio::Handle m_reverbEffect = 0;
    std::array<int32_t, kBandCount> m_bandGains {};  // bass, mid, treble in dB
    std::array<audio::Handle, kBandCount> m_bandEffects {};
};

// "03:07" for 187 seconds; minutes above 99 take more digits.
std::string timeText(int64_t seconds);

}  // namespace omx
