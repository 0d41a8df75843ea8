#pragma once

#include "Channel.h"
#include "CodecLayerLoader.h"
#include "FormatPlugins.h"
#include "OpenError.h"
#include "effects/Effect.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace omx::audio {

using Handle = uint32_t;  // 0 stands for failure

struct ChannelInfo {
    int frequency = 0;
    int channels = 0;
    bool eightBit = false;
    bool floatingPoint = false;
};

// The player's audio library: one output at a time, decoding sources, tempo
// channels over them, and what the audio cell asks of them. Every call
// returns at once (opening a network stream waits at most for its time-out)
// and may come from any thread; decoding and output run on threads of the
// channels. Positions and lengths are byte counts of the channel's output
// format: interleaved 32-bit floats, e.g. 44.1 kHz stereo = 352,800 bytes/s.
//
// Decoders, tempo processing and devices come from the codec layer, which
// starts loading when the engine is made. Calls that need it (opening a
// file, stream, module, tempo channel or output, the spectrum) wait for that
// one-off load of about 100 ms; the others never do. Without the layer they
// fail as an undecodable file or a missing device would.
class AudioEngine {
public:
    // Version 2.3: the high 16 bits 0x0203.
    static constexpr uint32_t kVersion = 0x02030000;
    static constexpr int kDefaultDevice = -1;
    static constexpr int kNoSoundDevice = 0;

    static AudioEngine& instance();
    // The codec layer's library lies beside the library that holds the
    // engine: the audio cell's folder. A program that holds the engine itself
    // (a test, a benchmark) names that folder before its first instance().
    static void setCodecFolder(std::filesystem::path folder);

    uint32_t version() const { return kVersion; }

    // Opens the default device (the sound server, else ALSA) or the no-sound
    // device, which plays in real time into nothing.
    bool openOutput(int device);
    void setBufferLength(std::chrono::milliseconds length);
    void setUpdatePeriod(std::chrono::milliseconds period);
    // How many times as fast as sound is heard the no-sound device plays,
    // from the next output opened on: 1 (real time) unless a program that
    // holds the engine itself (a fuzz target) wants tracks to end at once.
    void setNoSoundSpeed(int times);
    // Closes the output and frees every channel.
    void closeOutput();

    // Decoding sources; 0 when the file or address cannot be decoded, and
    // then error, when given, says why (None when it opened). A file goes
    // first to each loaded format plug-in that claims its name, in the order
    // they were loaded, then to FFmpeg: a plug-in is installed for its
    // format, so it wins even where FFmpeg could decode the file too.
    Handle openFile(const std::string& path, OpenError* error = nullptr);
    Handle openUrl(const std::string& url, OpenError* error = nullptr);
    Handle openModule(const std::string& path, OpenError* error = nullptr);
    // A tempo channel over a source, which it takes over and frees with it.
    Handle createTempoChannel(Handle source);
    // What the audio cell plays: a network address (isNetworkAddress) as a
    // stream, anything else as a file and failing that as a tracker module,
    // in a tempo channel. 0 when nothing opens it, and then nothing made on
    // the way is left over and error, when given, says why.
    Handle openTempoChannel(const std::string& address, OpenError* error = nullptr);
    bool freeChannel(Handle channel);
    // Has a source (openFile, openModule) follow a channel's own without a
    // gap: the channel decodes on into it as its source ends (Channel::follow).
    // The source is taken over either way; false when the channel cannot
    // carry it (a format it cannot convert to its own) or either is unknown.
    bool follow(Handle channel, Handle source);
    bool dropFollower(Handle channel);
    // How many followers a channel has begun to play aloud.
    std::optional<uint64_t> followersHeard(Handle channel);
    // How long a channel decoded to its end still sounds (Channel::tailLeft).
    // Freed meanwhile, or with the output closed, it plays that out.
    std::optional<std::chrono::microseconds> tailLeft(Handle channel);

    bool play(Handle channel, bool restart);
    bool pause(Handle channel);
    bool stop(Handle channel);
    Activity activity(Handle channel);
    bool setVolume(Handle channel, int volume);
    bool setReplayGain(Handle channel, ReplayGainMode mode);
    // -100 leaves the tempo or pitch as it is; other values are held to the
    // channel's limits (Channel::kMinTempoPercent and the others).
    bool setTempo(Handle channel, float percent);
    bool setPitch(Handle channel, float semitones);
    // The piece heard as it was made (Channel::heardFormat): a 48 kHz one
    // playing on in a 44.1 kHz channel tells 48 kHz. Bytes stay the channel's.
    std::optional<ChannelInfo> info(Handle channel);
    std::optional<int64_t> length(Handle channel);
    std::optional<int64_t> position(Handle channel);
    bool setPosition(Handle channel, int64_t bytes);
    std::optional<double> bytesToSeconds(Handle channel, int64_t bytes);
    std::optional<int64_t> secondsToBytes(Handle channel, double seconds);
    std::optional<std::array<float, 256>> spectrum(Handle channel);
    // Sound processors on a channel; each has a handle of its own, and goes
    // with its channel. A new effect has its default parameters. Removing
    // an effect through a channel it is not on changes nothing.
    Handle addEffect(Handle channel, EffectType type);
    bool removeEffect(Handle channel, Handle effect);
    std::optional<EffectParameters> effectParameters(Handle effect);
    bool setEffectParameters(Handle effect, const EffectParameters& parameters);
    // Decodes a channel that is not playing, as fast as it goes: frames
    // written, 0 at the end, -1 for an unknown channel.
    int decode(Handle channel, float* interleaved, int frames);
    // What decodes a source or channel: "FFmpeg", "libopenmpt", or the file
    // name of the format plug-in ("omxformat_flac.so"); empty when unknown.
    std::optional<std::string> decoderName(Handle handle);

    // Format plug-ins (FormatPlugin.h), loaded by absolute path: 0 when the
    // file is no plug-in. A file loaded twice keeps its first handle.
    Handle loadFormatPlugin(const std::filesystem::path& path);
    std::optional<FormatPluginInfo> formatPluginInfo(Handle plugin);
    // Lets every plug-in go; one still decoding for a channel stays loaded
    // until that channel is freed.
    void freeFormatPlugins();
    // "omxformat_flac.so": the plug-in prefix, no further dot, ".so".
    static bool isFormatPluginFileName(std::string_view fileName);

private:
    AudioEngine();
    std::shared_ptr<Channel> find(Handle channel);
    std::shared_ptr<Channel> channelOfEffect(Handle effect);
    // Runs an action on a channel; false when there is no such channel.
    template <class Action> bool onChannel(Handle channel, Action action);
    // decoder: what decoderName() answers for the source and its channel.
    Handle addSource(std::unique_ptr<Source> source, std::string decoder);
    int64_t bytesPerFrame(const Channel& channel) const;
    // Keeps a channel being let go while it plays out its last sound, and
    // hands those that have to done, to be freed outside the lock. With
    // m_mutex held.
    void keepWhileItSounds(std::shared_ptr<Channel>& channel, std::vector<std::shared_ptr<Channel>>& done);

    CodecLayerLoader m_codecs;
    std::mutex m_mutex;
    std::optional<OutputSettings> m_output;
    std::chrono::milliseconds m_bufferLength { 500 };
    std::chrono::milliseconds m_updatePeriod { 100 };
    int m_noSoundSpeed = 1;
    Handle m_lastHandle = 0;
    std::map<Handle, std::unique_ptr<Source>> m_sources;
    std::map<Handle, std::shared_ptr<Channel>> m_channels;
    std::vector<std::shared_ptr<Channel>> m_playingOut;  // freed, still sounding
    std::map<Handle, Handle> m_effectChannels;  // effect -> the channel it is on
    std::map<Handle, std::string> m_decoders;  // source or channel -> decoderName()
    std::map<Handle, std::shared_ptr<FormatPlugin>> m_formatPlugins;  // in load order
};

}  // namespace omx::audio
