#include "AudioEngine.h"

#include "FileSource.h"
#include "ModuleSource.h"
#include "Spectrum.h"

extern "C" {
#include <libavutil/log.h>
}
#include <alsa/asoundlib.h>

#include <cmath>
#include <filesystem>

namespace omx::audio {

namespace {
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

AudioEngine& AudioEngine::instance()
{
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine()
{
    // Failures reach the caller as results; the libraries' own messages
    // would only clutter the terminal the player was started from.
    av_log_set_level(AV_LOG_QUIET);
    snd_lib_error_set_handler(&ignoreAlsaMessage);
}

bool AudioEngine::openOutput(int device)
{
    std::optional<OutputKind> kind;
    if (device == kNoSoundDevice)
        kind = OutputKind::NoSound;
    else if (device == kDefaultDevice)
        kind = findRealOutput();
    if (!kind)
        return false;
    const std::lock_guard lock(m_mutex);
    m_output = OutputSettings{*kind, m_bufferLength, m_updatePeriod};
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

void AudioEngine::closeOutput()
{
    std::map<Handle, std::shared_ptr<Channel>> channels;
    std::map<Handle, std::unique_ptr<Source>> sources;
    {
        const std::lock_guard lock(m_mutex);
        m_output.reset();
        channels.swap(m_channels);
        sources.swap(m_sources);
    }
    // Channels stop their threads as they go, outside the engine's lock.
}

Handle AudioEngine::addSource(std::unique_ptr<Source> source)
{
    if (!source)
        return 0;
    const std::lock_guard lock(m_mutex);
    const Handle handle = ++m_lastHandle;
    m_sources.emplace(handle, std::move(source));
    return handle;
}

namespace {

// Folders, pipes and devices are no files to decode; reading a pipe could
// wait forever.
bool isRegularFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

Handle AudioEngine::openFile(const std::string& path)
{
    return isRegularFile(path) ? addSource(FileSource::open(path)) : 0;
}

Handle AudioEngine::openUrl(const std::string& url)
{
    return addSource(FileSource::open(url));
}

Handle AudioEngine::openModule(const std::string& path)
{
    return isRegularFile(path) ? addSource(ModuleSource::open(path)) : 0;
}

Handle AudioEngine::createTempoChannel(Handle source)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_sources.find(source);
    if (found == m_sources.end())
        return 0;
    auto channel = std::make_shared<Channel>(std::move(found->second));
    m_sources.erase(found);
    const Handle handle = ++m_lastHandle;
    m_channels.emplace(handle, std::move(channel));
    return handle;
}

bool AudioEngine::freeChannel(Handle channel)
{
    std::shared_ptr<Channel> freed;
    std::unique_ptr<Source> source;
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_channels.find(channel); found != m_channels.end()) {
            freed = std::move(found->second);
            m_channels.erase(found);
        } else if (const auto foundSource = m_sources.find(channel); foundSource != m_sources.end()) {
            source = std::move(foundSource->second);
            m_sources.erase(foundSource);
        }
    }
    return freed || source;
}

std::shared_ptr<Channel> AudioEngine::find(Handle channel)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_channels.find(channel);
    return found != m_channels.end() ? found->second : nullptr;
}

template <class Action>
bool AudioEngine::onChannel(Handle channel, Action action)
{
    const auto found = find(channel);
    if (found)
        action(*found);
    return found != nullptr;
}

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
    return found ? found->activity() : Activity::Stopped;
}

bool AudioEngine::setVolume(Handle channel, int volume)
{
    return onChannel(channel, [volume](Channel& found) { found.setVolume(volume); });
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
    return ChannelInfo{found->sampleRate(), found->channels(), false, true};
}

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
    return found && found->setPositionFrames(bytes / bytesPerFrame(*found));
}

std::optional<double> AudioEngine::bytesToSeconds(Handle channel, int64_t bytes)
{
    const auto found = find(channel);
    if (!found)
        return std::nullopt;
    return static_cast<double>(bytes) / static_cast<double>(bytesPerFrame(*found) * found->sampleRate());
}

std::optional<int64_t> AudioEngine::secondsToBytes(Handle channel, double seconds)
{
    const auto found = find(channel);
    if (!found || !std::isfinite(seconds))
        return std::nullopt;
    return static_cast<int64_t>(std::floor(seconds * found->sampleRate())) * bytesPerFrame(*found);
}

std::optional<std::array<float, 256>> AudioEngine::spectrum(Handle channel)
{
    const auto found = find(channel);
    return found ? std::optional(spectrumOf(found->recentSamples())) : std::nullopt;
}

int AudioEngine::decode(Handle channel, float* interleaved, int frames)
{
    const auto found = find(channel);
    return found ? found->read(interleaved, frames) : -1;
}

}  // namespace omx::audio
