/*
 * Keeps one engine for the whole process that hands out numbered handles for sources, channels,
 * effects and format plug-ins. All of them are drawn from one counter, so a number names one
 * object of one kind. A file or address is opened into a Source: format plug-ins are tried first,
 * then the codec layer's FFmpeg or libopenmpt readers. createTempoChannel then moves that source
 * into a Channel under a new handle, and follow moves a further source into a running channel.
 * Every map sits behind m_mutex, but lookups copy a channel's shared pointer out, so the channel's
 * own work runs outside the lock, as does the destruction of freed channels and plug-ins.
 */
#include "AudioEngine.h"

#include "AudioLog.h"
#include "Library.h"
#include "NetworkAddress.h"
#include "effects/Echo.h"
#include "effects/Equalizer.h"
#include "effects/Reverb.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>

namespace omx::audio {

namespace {

// Lives in the library that holds the engine, so its address names that
// library's file (and so its folder) wherever it is installed.
const char kAddressInEngine = 0;

// The folder set by setCodecFolder. Only the constructor reads it, through codecLayerFile, so only
// a call made before the first instance() has any effect.
std::optional<std::filesystem::path>& codecFolder()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// The codec layer's file in the chosen folder, or else beside the library that holds the engine.
std::filesystem::path codecLayerFile()
{
    if (codecFolder())
        return *codecFolder() / kCodecLayerFileName;
    // A relative path when the holder is unknown, which the loader refuses.
    const auto holder = libraryContaining(&kAddressInEngine);
    return (holder ? holder->parent_path() : std::filesystem::path()) / kCodecLayerFileName;
}

}  // namespace

// One engine for the process, built on first use; C++ makes that construction happen once even
// when threads race to it.
AudioEngine& AudioEngine::instance()
{
    static AudioEngine engine;
    return engine;
}

void AudioEngine::setCodecFolder(std::filesystem::path folder)
{
    codecFolder() = std::move(folder);
}

AudioEngine::AudioEngine()
    : m_codecs(codecLayerFile())
{
}

// Only the default and the no-sound device exist; any other number, or a missing codec layer,
// fails and leaves no output set. The settings are copied from the current buffer length, update
// period and no-sound speed. A later setNoSoundSpeed therefore reaches only the next openOutput,
// while the two setters below also change an open output.
bool AudioEngine::openOutput(int device)
{
    std::optional<OutputKind> kind;
    if (device != kDefaultDevice && device != kNoSoundDevice)
        qCWarning(audioLog, "There is no device %d", device);
    // Every device, the no-sound one too, plays through the codec layer.
    else if (CodecLayer* codecs = m_codecs.get())
        kind = device == kNoSoundDevice ? std::optional(OutputKind::NoSound) : codecs->findRealOutput();
    if (!kind)
        return false;
    qCDebug(audioLog, "Output: %s",
        *kind == OutputKind::PulseAudio ? "the sound server"
            : *kind == OutputKind::Alsa ? "ALSA's default device"
                                        : "no sound");
    const std::lock_guard lock(m_mutex);
    m_output = OutputSettings { *kind, m_bufferLength, m_updatePeriod, m_noSoundSpeed };
    return true;
}

void AudioEngine::setBufferLength(std::chrono::milliseconds length)
{
    const std::lock_guard lock(m_mutex);
    m_bufferLength = length;
    if (m_output)
        m_output->bufferLength = length;
}

void AudioEngine::setUpdatePeriod(std::chrono::milliseconds period)
{
    const std::lock_guard lock(m_mutex);
    m_updatePeriod = period;
    if (m_output)
        m_output->updatePeriod = period;
}

void AudioEngine::setNoSoundSpeed(int times)
{
    const std::lock_guard lock(m_mutex);
    // Clamped to at least 1: both 0 and -3 give 1.
    m_noSoundSpeed = std::max(1, times);
}

// Takes every channel and source out of the engine under the lock, so no handle opened before
// stays valid. Channels still playing out their last sound move to m_playingOut and go on
// sounding. The locals are destroyed when the function returns, after the lock is released. Format
// plug-ins stay loaded.
void AudioEngine::closeOutput()
{
    std::map<Handle, std::shared_ptr<Channel>> channels;
    std::map<Handle, std::unique_ptr<Source>> sources;
    std::vector<std::shared_ptr<Channel>> done;
    {
        const std::lock_guard lock(m_mutex);
        m_output.reset();
        channels.swap(m_channels);
        sources.swap(m_sources);
        m_effectChannels.clear();
        m_decoders.clear();
        for (auto& [handle, channel] : channels)
            keepWhileItSounds(channel, done);
    }
    // Channels stop their threads as they go, outside the engine's lock.
}

// Runs with m_mutex held. It first moves every kept channel whose tail has ended into done, for
// the caller to destroy outside the lock. It then keeps this channel too if it still has a tail
// left, which leaves the caller's pointer empty. Kept channels have no handle, so find and the
// per-handle calls no longer reach them.
void AudioEngine::keepWhileItSounds(std::shared_ptr<Channel>& channel, std::vector<std::shared_ptr<Channel>>& done)
{
    const auto over = std::partition(
        m_playingOut.begin(), m_playingOut.end(), [](const auto& c) { return c->tailLeft().has_value(); });
    std::move(over, m_playingOut.end(), std::back_inserter(done));
    m_playingOut.erase(over, m_playingOut.end());
    if (channel && channel->tailLeft())
        m_playingOut.push_back(std::move(channel));
}

// A null source gives 0 and uses up no handle. Every handle of every kind comes from the one
// counter, which is why freeChannel can look a number up among channels and sources alike. The
// decoder's name is kept under the same number.
Handle AudioEngine::addSource(std::unique_ptr<Source> source, std::string decoder)
{
    if (!source)
        return 0;
    const std::lock_guard lock(m_mutex);
    const Handle handle = ++m_lastHandle;
    m_sources.emplace(handle, std::move(source));
    m_decoders.emplace(handle, std::move(decoder));
    return handle;
}

namespace {

// The handle, and where asked, why it is 0.
Handle answer(Handle handle, OpenError why, OpenError* error)
{
    // Handle 0 reports why; any other handle reports None, whatever why says.
    if (error != nullptr)
        *error = handle != 0 ? OpenError::None : why;
    return handle;
}

// Folders, pipes and devices are no files to decode; reading a pipe could
// wait forever.
bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Why a path is no file to decode, or None when it is one.
OpenError fileError(const std::string& path)
{
    if (isRegularFile(path))
        return OpenError::None;
    qCWarning(audioLog, "%s is no file to decode", path.c_str());
    std::error_code error;
    // A path that exists but is no regular file is an unsupported kind. A path that is missing, or
    // cannot be checked, is not found.
    return std::filesystem::exists(path, error) ? OpenError::NotSupported : OpenError::NotFound;
}

}  // namespace

Handle AudioEngine::openFile(const std::string& path, OpenError* error)
{
    if (const OpenError why = fileError(path); why != OpenError::None)
        return answer(0, why, error);
    // The shared pointers copied under the lock keep each plug-in loaded while it opens the file,
    // even if freeFormatPlugins runs meanwhile.
    std::vector<std::shared_ptr<FormatPlugin>> plugins;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [handle, plugin] : m_formatPlugins)
            plugins.push_back(plugin);
    }
    CodecLayer* codecs = m_codecs.get();
    // Outside the lock: a plug-in may take its time to open a file.
    for (const auto& plugin : plugins) {
        if (!plugin->claims(path))
            continue;
        if (auto source = plugin->open(path)) {
            if (codecs != nullptr)
                source->setReplayGain(codecs->readReplayGain(path));
            return answer(addSource(std::move(source), plugin->path().filename().string()), OpenError::None, error);
        }
        qCDebug(audioLog, "%s refused %s; FFmpeg tries it", plugin->path().filename().c_str(), path.c_str());
    }
    // Without a codec layer the answer is 0 with NotSupported. Otherwise the layer sets why, and a
    // null source gives 0 from addSource.
    OpenError why = OpenError::NotSupported;
    const Handle source = codecs != nullptr ? addSource(codecs->openFile(path, why), "FFmpeg") : 0;
    return answer(source, why, error);
}

Handle AudioEngine::openUrl(const std::string& url, OpenError* error)
{
    // Other schemes could name devices or local files, which may block.
    if (!isNetworkAddress(url)) {
        qCWarning(audioLog, "%s is no http, https or ftp address", url.c_str());
        return answer(0, OpenError::NotSupported, error);
    }
    CodecLayer* codecs = m_codecs.get();
    OpenError why = OpenError::NotSupported;
    const Handle source = codecs != nullptr ? addSource(codecs->openFile(url, why), "FFmpeg") : 0;
    return answer(source, why, error);
}

Handle AudioEngine::openModule(const std::string& path, OpenError* error)
{
    if (const OpenError why = fileError(path); why != OpenError::None)
        return answer(0, why, error);
    CodecLayer* codecs = m_codecs.get();
    OpenError why = OpenError::NotSupported;
    const Handle source = codecs != nullptr ? addSource(codecs->openModule(path, why), "libopenmpt") : 0;
    return answer(source, why, error);
}

// Network addresses go to openUrl. Anything else goes to openFile and then, when it is a regular
// file, to openModule. On success the source handle is spent, and the channel's new handle is
// returned.
Handle AudioEngine::openTempoChannel(const std::string& address, OpenError* error)
{
    OpenError why = OpenError::None;
    Handle source = 0;
    if (isNetworkAddress(address)) {
        source = openUrl(address, &why);
    } else {
        source = openFile(address, &why);
        // A path that is no file has been reported once already.
        if (source == 0 && isRegularFile(address)) {
            OpenError moduleWhy = OpenError::None;
            source = openModule(address, &moduleWhy);
            // FFmpeg's word stands when it knew the format and libopenmpt
            // knows nothing of it: an MP3 cut short is damaged, not unknown.
            if (moduleWhy != OpenError::NotSupported)
                why = moduleWhy;
        }
    }
    if (source == 0)
        return answer(0, why, error);
    const Handle channel = createTempoChannel(source);
    // A source that no channel can carry is freed here, as freeChannel takes source handles too;
    // the error then reads Damaged.
    if (channel == 0)
        freeChannel(source);
    return answer(channel, OpenError::Damaged, error);
}

// Takes only a source handle. On success the Channel owns the source, the source's handle stops
// working and the decoder name moves to the channel's handle. On failure the source stays for the
// caller to free.
Handle AudioEngine::createTempoChannel(Handle source)
{
    // The tempo processor comes from the codec layer, which a source from a
    // format plug-in has not needed so far.
    CodecLayer* codecs = m_codecs.get();
    if (codecs == nullptr)
        return 0;
    const std::lock_guard lock(m_mutex);
    const auto found = m_sources.find(source);
    if (found == m_sources.end())
        return 0;
    if (!Channel::canCarry(*found->second)) {
        qCWarning(audioLog, "No channel carries %d Hz with %d channels", found->second->sampleRate(),
            found->second->channels());
        return 0;
    }
    auto channel = std::make_shared<Channel>(*codecs, std::move(found->second));
    m_sources.erase(found);
    const Handle handle = ++m_lastHandle;
    m_channels.emplace(handle, std::move(channel));
    if (auto decoder = m_decoders.extract(source))
        m_decoders.emplace(handle, std::move(decoder.mapped()));
    return handle;
}

bool AudioEngine::freeChannel(Handle channel)
{
    // Copies the pointer before keepWhileItSounds may move it away, so a channel not kept to play
    // out is destroyed only on return, after the lock.
    std::shared_ptr<Channel> freed;
    std::unique_ptr<Source> source;
    std::vector<std::shared_ptr<Channel>> done;
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_channels.find(channel); found != m_channels.end()) {
            freed = found->second;
            keepWhileItSounds(found->second, done);
            m_channels.erase(found);
            // The channel's effect records go too, so their handles stop resolving.
            std::erase_if(m_effectChannels, [channel](const auto& entry) { return entry.second == channel; });
        } else if (const auto foundSource = m_sources.find(channel); foundSource != m_sources.end()) {
            source = std::move(foundSource->second);
            m_sources.erase(foundSource);
        }
        m_decoders.erase(channel);
    }
    // True when the number named a channel or a source not yet in a channel.
    return freed || source;
}

// The source is taken out as soon as it is found. When the channel is gone or will not follow, the
// source is destroyed on return, after the lock; its handle is spent either way.
bool AudioEngine::follow(Handle channel, Handle source)
{
    std::unique_ptr<Source> taken;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_sources.find(source);
        if (found == m_sources.end())
            return false;
        taken = std::move(found->second);
        m_sources.erase(found);
        m_decoders.erase(source);
    }
    const auto found = find(channel);
    return found && found->follow(std::move(taken));
}

bool AudioEngine::dropFollower(Handle channel)
{
    return onChannel(channel, [](Channel& found) { found.dropFollower(); });
}

std::optional<uint64_t> AudioEngine::followersHeard(Handle channel)
{
    const auto found = find(channel);
    return found ? std::optional(found->followersHeard()) : std::nullopt;
}

// A channel kept in m_playingOut has no handle, so it reads nullopt here even while its tail still
// sounds.
std::optional<std::chrono::microseconds> AudioEngine::tailLeft(Handle channel)
{
    const auto found = find(channel);
    return found ? found->tailLeft() : std::nullopt;
}

// Copies the shared pointer under the lock, so the caller works on the channel without the lock,
// and the channel outlives a freeChannel that runs meanwhile.
std::shared_ptr<Channel> AudioEngine::find(Handle channel)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.find(channel);
    return found != m_channels.end() ? found->second : nullptr;
}

// The action runs outside the engine's lock; the result says only whether the handle named a
// channel.
template <class Action> bool AudioEngine::onChannel(Handle channel, Action action)
{
    const auto found = find(channel);
    if (found)
        action(*found);
    return found != nullptr;
}

// Fails until openOutput has set the output. The settings are copied, so the channel starts with
// them without holding the lock.
bool AudioEngine::play(Handle channel, bool restart)
{
    std::optional<OutputSettings> output;
    {
        const std::lock_guard lock(m_mutex);
        output = m_output;
    }
    const auto found = find(channel);
    return found && output && found->play(*output, restart);
}

bool AudioEngine::pause(Handle channel)
{
    return onChannel(channel, [](Channel& found) { found.pause(); });
}

bool AudioEngine::stop(Handle channel)
{
    return onChannel(channel, [](Channel& found) { found.stop(); });
}

Activity AudioEngine::activity(Handle channel)
{
    const auto found = find(channel);
    // An unknown handle, 0 included, reads as Stopped.
    return found ? found->activity() : Activity::Stopped;
}

bool AudioEngine::setVolume(Handle channel, int volume)
{
    return onChannel(channel, [volume](Channel& found) { found.setVolume(volume); });
}

bool AudioEngine::setReplayGain(Handle channel, ReplayGainMode mode)
{
    return onChannel(channel, [mode](Channel& found) { found.setReplayGain(mode); });
}

bool AudioEngine::setTempo(Handle channel, float percent)
{
    return onChannel(channel, [percent](Channel& found) { found.setTempo(percent); });
}

bool AudioEngine::setPitch(Handle channel, float semitones)
{
    return onChannel(channel, [semitones](Channel& found) { found.setPitch(semitones); });
}

std::optional<ChannelInfo> AudioEngine::info(Handle channel)
{
    const auto found = find(channel);
    if (!found)
        return std::nullopt;
    const SoundFormat heard = found->heardFormat();
    return ChannelInfo { heard.rate, heard.channels, false, true };
}

// Byte counts here are in the channel's own float frames, not the file's bytes: stereo gives 2 × 4
// = 8 bytes a frame.
int64_t AudioEngine::bytesPerFrame(const Channel& channel) const
{
    return static_cast<int64_t>(channel.channels()) * static_cast<int64_t>(sizeof(float));
}

std::optional<int64_t> AudioEngine::length(Handle channel)
{
    const auto found = find(channel);
    return found ? std::optional(found->lengthFrames() * bytesPerFrame(*found)) : std::nullopt;
}

std::optional<int64_t> AudioEngine::position(Handle channel)
{
    const auto found = find(channel);
    return found ? std::optional(found->positionFrames() * bytesPerFrame(*found)) : std::nullopt;
}

bool AudioEngine::setPosition(Handle channel, int64_t bytes)
{
    const auto found = find(channel);
    // Bytes inside a frame drop to its start: 529203 bytes at 8 a frame give frame 66150.
    return found && found->setPositionFrames(bytes / bytesPerFrame(*found));
}

std::optional<double> AudioEngine::bytesToSeconds(Handle channel, int64_t bytes)
{
    const auto found = find(channel);
    if (!found)
        return std::nullopt;
    // At 44100 Hz stereo, 352800 bytes are 352800 / (8 × 44100) = 1 s.
    return static_cast<double>(bytes) / static_cast<double>(bytesPerFrame(*found) * found->sampleRate());
}

std::optional<int64_t> AudioEngine::secondsToBytes(Handle channel, double seconds)
{
    const auto found = find(channel);
    if (!found || !std::isfinite(seconds))
        return std::nullopt;
    // Rounded down to a whole frame: 1.5 s at 44100 Hz stereo gives floor(66150) × 8 = 529200
    // bytes.
    return static_cast<int64_t>(std::floor(seconds * found->sampleRate())) * bytesPerFrame(*found);
}

std::optional<std::array<float, 256>> AudioEngine::spectrum(Handle channel)
{
    const auto found = find(channel);
    // A channel exists only once the layer has loaded: no wait here.
    CodecLayer* codecs = found ? m_codecs.get() : nullptr;
    return codecs != nullptr ? std::optional(codecs->spectrumOf(found->recentSamples())) : std::nullopt;
}

// Each effect is built for the channel's rate and channel count. Its handle is recorded against
// the channel before the channel receives the effect.
Handle AudioEngine::addEffect(Handle channel, EffectType type)
{
    const auto found = find(channel);
    if (!found)
        return 0;
    const int rate = found->sampleRate();
    const int channels = found->channels();
    std::unique_ptr<Effect> effect;
    switch (type) {
    case EffectType::Echo:
        effect = std::make_unique<Echo>(rate, channels);
        break;
    case EffectType::Reverb:
        effect = std::make_unique<Reverb>(rate, channels);
        break;
    case EffectType::Equalizer:
        effect = std::make_unique<Equalizer>(rate, channels);
        break;
    }
    Handle handle = 0;
    {
        const std::lock_guard lock(m_mutex);
        handle = ++m_lastHandle;
        m_effectChannels[handle] = channel;
    }
    found->addEffect(handle, std::move(effect));
    return handle;
}

// Only the channel that the effect was added to may remove it. The record goes first, so the
// handle stops resolving even when the channel has gone.
bool AudioEngine::removeEffect(Handle channel, Handle effect)
{
    {
        const std::lock_guard lock(m_mutex);
        const auto owner = m_effectChannels.find(effect);
        if (owner == m_effectChannels.end() || owner->second != channel)
            return false;
        m_effectChannels.erase(owner);
    }
    const auto found = find(channel);
    return found && found->removeEffect(effect);
}

// Effects of a freed channel, or of any channel after closeOutput, find nothing here.
std::shared_ptr<Channel> AudioEngine::channelOfEffect(Handle effect)
{
    Handle channel = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto owner = m_effectChannels.find(effect);
        if (owner == m_effectChannels.end())
            return nullptr;
        channel = owner->second;
    }
    return find(channel);
}

std::optional<EffectParameters> AudioEngine::effectParameters(Handle effect)
{
    const auto channel = channelOfEffect(effect);
    return channel ? channel->effectParameters(effect) : std::nullopt;
}

bool AudioEngine::setEffectParameters(Handle effect, const EffectParameters& parameters)
{
    const auto channel = channelOfEffect(effect);
    return channel && channel->setEffectParameters(effect, parameters);
}

// Reads interleaved float samples; gives -1 when the handle names no channel.
int AudioEngine::decode(Handle channel, float* interleaved, int frames)
{
    const auto found = find(channel);
    return found ? found->read(interleaved, frames) : -1;
}

// The decoder named at open time. It is kept across createTempoChannel and dropped by freeChannel,
// follow and closeOutput.
std::optional<std::string> AudioEngine::decoderName(Handle handle)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_decoders.find(handle);
    return found != m_decoders.end() ? std::optional(found->second) : std::nullopt;
}

// A path already loaded answers with the handle it has. The load itself runs outside the lock, as
// it links libraries; 0 when the file does not load.
Handle AudioEngine::loadFormatPlugin(const std::filesystem::path& path)
{
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [handle, plugin] : m_formatPlugins) {
            if (plugin->path() == path)
                return handle;
        }
    }
    auto plugin = FormatPlugin::load(path);
    if (!plugin)
        return 0;
    const std::lock_guard lock(m_mutex);
    const Handle handle = ++m_lastHandle;
    m_formatPlugins.emplace(handle, std::move(plugin));
    return handle;
}

std::optional<FormatPluginInfo> AudioEngine::formatPluginInfo(Handle plugin)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_formatPlugins.find(plugin);
    return found != m_formatPlugins.end() ? std::optional(found->second->info()) : std::nullopt;
}

// Handles stop resolving at once. The shared pointers let an openFile that has already copied a
// plug-in finish with it.
void AudioEngine::freeFormatPlugins()
{
    std::map<Handle, std::shared_ptr<FormatPlugin>> plugins;
    {
        const std::lock_guard lock(m_mutex);
        plugins.swap(m_formatPlugins);
    }
    // Unloading runs the libraries' finalisers, outside the engine's lock.
}

bool AudioEngine::isFormatPluginFileName(std::string_view fileName)
{
    return FormatPlugin::isPluginFileName(fileName);
}

}  // namespace omx::audio
