#include "Voice.h"

#include "AsciiCase.h"
#include "Impulses.h"
#include "Library.h"
#include "NetworkAddress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace omx {

namespace {

using audio::Activity;
using audio::AudioEngine;

// Whole seconds, halves to the even neighbour: 2.5 s -> 2, 3.5 s -> 4.
int32_t roundSeconds(double seconds)
{
    return static_cast<int32_t>(std::nearbyint(seconds));
}

int32_t playErrorOf(audio::OpenError error)
{
    switch (error) {
    case audio::OpenError::None:
        return PLAY_ERROR_NONE;
    case audio::OpenError::NotFound:
        return PLAY_ERROR_NOT_FOUND;
    case audio::OpenError::NoAccess:
        return PLAY_ERROR_NO_ACCESS;
    case audio::OpenError::NotSupported:
        return PLAY_ERROR_FORMAT;
    case audio::OpenError::Damaged:
        return PLAY_ERROR_DAMAGED;
    case audio::OpenError::Network:
        return PLAY_ERROR_NETWORK;
    }
    return PLAY_ERROR_FORMAT;
}

}  // namespace

std::string timeText(int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[32];
    std::snprintf(
        text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
    return text;
}

namespace {

// What FFmpeg and libopenmpt play without any plug-in. AIFF files carry
// any of three endings; FFmpeg reads the compressed AIFF-C form too.
constexpr const char* kBaseFileTypes
    = "*.MP3;*.MP2;*.MP1;*.OGG;*.WAV;*.AIF;*.AIFF;*.AIFC;*.MO3;*.XM;*.MOD;*.S3M;*.IT;*.MTM;*.UMX";

// Lives in the library that holds this code, so its address names the cell's
// own file (and so its folder) wherever the cell is installed.
const char kAddressInCell = 0;

// Only a whole listed extension counts, whatever its case: "song.Aiff" is in
// "*.MP3;*.AIFF", but "song.mp" and "song.a" are not, and neither is a name
// without an extension ("/music.d/noext": the dot is the folder's).
bool listsExtension(std::string_view fileTypes, std::string_view path)
{
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return false;
    const std::string_view extension = name.substr(dot + 1);
    while (!fileTypes.empty()) {
        const size_t end = std::min(fileTypes.find(';'), fileTypes.size());
        std::string_view entry = fileTypes.substr(0, end);
        if (entry.starts_with("*."))
            entry.remove_prefix(2);
        if (equalsIgnoringCase(entry, extension))
            return true;
        fileTypes.remove_prefix(std::min(end + 1, fileTypes.size()));
    }
    return false;
}

}  // namespace

namespace {

// The format plug-in files in a folder, in name order: the listing's own
// order depends on the file system, sorted names make the type list the
// same on every machine.
std::vector<std::filesystem::path> listFormatPlugins(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (AudioEngine::isFormatPluginFileName(entry.path().filename().string()))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The same, listed again only when the folder has changed since: adding,
// removing or renaming a file sets its time. A START after a SHUTDOWN
// mostly finds the folder as it was. A folder changed less than a second
// before it was listed is listed every time, as the file system's clock
// moves in ticks and a change in the same tick leaves its time as it was.
std::vector<std::filesystem::path> formatPluginFiles(const std::filesystem::path& folder)
{
    struct Listing {
        std::filesystem::path folder;
        std::filesystem::file_time_type changed;
        std::vector<std::filesystem::path> files;
    };
    static std::mutex mutex;
    static std::optional<Listing> kept;
    std::error_code error;
    const auto changed = std::filesystem::last_write_time(folder, error);
    if (error)
        return listFormatPlugins(folder);
    {
        const std::lock_guard lock(mutex);
        if (kept && kept->folder == folder && kept->changed == changed)
            return kept->files;
    }
    Listing listing { folder, changed, listFormatPlugins(folder) };
    const std::lock_guard lock(mutex);
    if (std::filesystem::file_time_type::clock::now() - changed > std::chrono::seconds(1))
        kept = listing;
    return listing.files;
}

}  // namespace

std::string Voice::loadFormatPlugins()
{
    std::string fileTypes = kBaseFileTypes;
    // The cell's file stays where it was loaded from.
    static const auto cellFile = libraryContaining(&kAddressInCell);
    if (!cellFile)
        return fileTypes;
    for (const auto& file : formatPluginFiles(cellFile->parent_path())) {
        const audio::Handle plugin = m_engine.loadFormatPlugin(file);
        const auto info = m_engine.formatPluginInfo(plugin);
        if (!info)
            continue;
        for (const audio::PluginFormat& format : info->formats)
            fileTypes += ";" + upperAscii(format.extensions);
    }
    return fileTypes;
}

void Voice::awaitFormatPlugins()
{
    if (!m_formatPluginsLoading.joinable())
        return;
    m_formatPluginsLoading.join();
    m_fileTypes = std::move(m_loadedFileTypes);
}

int32_t Voice::answerPlayable(const Variant& path, Variant& answer) const
{
    const auto text = path.toText();
    if (!text || !listsExtension(m_fileTypes, *text))
        return RESULT_NOT_PROCESSED;
    answer = true;
    return RESULT_SELFISH_PROCESSED;
}

Voice::Voice()
{
    m_followWatch.setInterval(kFollowWatchNearTheEnd);
    m_followWatch.callOnTimeout([this] { followNextItem(); });
}

bool Voice::acceptConnect()
{
    return (m_engine.version() >> 16) == kExpectedEngineVersion;
}

int32_t Voice::handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    switch (uMsg) {
    case IMPULSE_START:
        awaitFormatPlugins();
        m_formatPluginsLoading = audio::KeptThread([this] { m_loadedFileTypes = loadFormatPlugins(); });
        return RESULT_PROCESSED;
    case IMPULSE_GET_FILE_TYPES:
        awaitFormatPlugins();
        lParam1 = m_fileTypes;
        return RESULT_PROCESSED;
    case IMPULSE_IS_PLAYABLE:
        awaitFormatPlugins();
        return answerPlayable(wParam, lParam1);
    case IMPULSE_QUERY_FAMILY:
        lParam1 = FAMILY_AUDIO;
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_QUERY_CELL:
        lParam1 = ObjectRef::share(this);
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_AUDIO_FAMILY:
        if (wParam.toInt32Or(0) == SUB_QUERY_CELL)
            lParam1 = ObjectRef::share(this);
        else if (wParam.toInt32Or(0) == SUB_AUDIO_PLAY_ERROR)
            lParam1 = m_playError;
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_SHUTDOWN:
        // Stopping first frees every channel that could still decode
        // through a plug-in.
        stopPlayback();
        awaitFormatPlugins();
        m_engine.freeFormatPlugins();
        return RESULT_PROCESSED;
    case IMPULSE_STOP:
        stopPlayback();
        return RESULT_PROCESSED;
    case IMPULSE_PLAY_FILE:
        awaitFormatPlugins();
        return playFile(lParam1, lParam2);
    case IMPULSE_PAUSE:
        return pause(wParam);
    case IMPULSE_SET_NEXT_ITEM: {
        const auto address = wParam.toText();
        if (!address)
            return RESULT_ERROR;
        awaitFormatPlugins();
        setNextItem(*address);
        return RESULT_PROCESSED;
    }
    case IMPULSE_SET_VOLUME: {
        const auto volume = wParam.toInt32();
        if (!volume)
            return RESULT_ERROR;
        m_volume = *volume;
        if (m_channel != 0)
            m_engine.setVolume(m_channel, m_volume);
        return RESULT_PROCESSED;
    }
    case IMPULSE_SET_REPLAY_GAIN: {
        const auto mode = wParam.toInt32();
        if (!mode || *mode < 0 || *mode > 2)
            return RESULT_ERROR;
        m_replayGain = static_cast<audio::ReplayGainMode>(*mode);
        if (m_channel != 0)
            m_engine.setReplayGain(m_channel, m_replayGain);
        return RESULT_PROCESSED;
    }
    case IMPULSE_SEEK: {
        const auto target = wParam.toInt32();
        if (!target)
            return RESULT_ERROR;
        if (m_channel != 0) {
            const auto bytes = m_engine.secondsToBytes(m_channel, *target);
            if (bytes)
                m_engine.setPosition(m_channel, *bytes);
            // The end may now be near.
            if (m_followWatch.isActive())
                m_followWatch.start(kFollowWatchNearTheEnd);
        }
        return RESULT_PROCESSED;
    }
    case IMPULSE_GET_POSITION:
        answerSeconds(m_engine.position(m_channel), lParam1);
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_GET_LENGTH:
        answerSeconds(m_engine.length(m_channel), lParam1);
        return RESULT_SELFISH_PROCESSED;
    case IMPULSE_IS_ACTIVE:
        // A channel that ended with an item to follow is no end yet. One
        // playing its last sound is over already: the item that comes
        // next plays on in the same stream, or while that sound ends.
        followNextItem();
        lParam1 = m_outputOpen && m_engine.activity(m_channel) != Activity::Stopped && !m_engine.tailLeft(m_channel);
        return RESULT_PROCESSED;
    case IMPULSE_GET_TIME_TEXT:
        return answerTimeText(wParam.toBoolOr(false), lParam1);
    case IMPULSE_GET_LENGTH_TEXT:
        lParam1 = timeText(roundSeconds(seconds(m_engine.length(m_channel)).value_or(0)));
        return RESULT_PROCESSED;
    case IMPULSE_GET_FREQUENCY: {
        const auto info = m_engine.info(m_channel);
        lParam1 = (m_outputOpen && info) ? info->frequency : 0;
        return RESULT_PROCESSED;
    }
    case IMPULSE_GET_BITS: {
        const auto info = m_engine.info(m_channel);
        lParam1 = !info ? 0 : info->eightBit ? 8 : info->floatingPoint ? 32 : 16;
        return RESULT_PROCESSED;
    }
    case IMPULSE_GET_CHANNELS: {
        const auto info = m_engine.info(m_channel);
        lParam1 = info ? info->channels : 0;
        return RESULT_PROCESSED;
    }
    case IMPULSE_GET_BITRATE:
        return answerBitRate(lParam1);
    case IMPULSE_GET_SPECTRUM:
        return answerSpectrum(wParam, lParam1);
    case IMPULSE_SET_TEMPO:
    case IMPULSE_SET_PITCH:
    case IMPULSE_SET_ECHO:
    case IMPULSE_SET_REVERB:
    case IMPULSE_SET_BASS:
    case IMPULSE_SET_MID:
    case IMPULSE_SET_TREBLE:
        return setEffect(uMsg, wParam);
    default:
        return RESULT_NOT_PROCESSED;
    }
}

void Voice::openOutput()
{
    if (!m_engine.openOutput(AudioEngine::kDefaultDevice))
        m_engine.openOutput(AudioEngine::kNoSoundDevice);
    m_engine.setBufferLength(std::chrono::milliseconds(2000));
    m_engine.setUpdatePeriod(std::chrono::milliseconds(50));
    m_outputOpen = true;
}

int32_t Voice::playFile(const Variant& path, Variant& started)
{
    const auto address = path.toText();
    if (!address)
        return RESULT_ERROR;
    if (startChannel(*address))
        started = true;
    return RESULT_SELFISH_PROCESSED;
}

bool Voice::startChannel(const std::string& address)
{
    m_engine.dropFollower(m_channel);
    m_nextItem.clear();
    m_nextCarried = false;
    m_followWatch.stop();
    if (m_outputOpen && m_engine.tailLeft(m_channel) && followOn(address)) {
        // Heard as it starts: no announcement.
        m_followersAnnounced = m_engine.followersHeard(m_channel).value_or(0) + 1;
        m_playError = 0;
    } else {
        // One playing its last sound plays that out (AudioEngine::tailLeft).
        if (m_outputOpen)
            m_engine.freeChannel(m_channel);
        else
            openOutput();
        m_followersAnnounced = 0;
        audio::OpenError why = audio::OpenError::None;
        m_channel = m_engine.openTempoChannel(address, &why);
        m_playError = playErrorOf(why);
    }
    if (m_channel == 0)
        return false;
    m_outputOpen = true;
    m_playing = true;
    rememberFileSize(address);
    m_engine.setVolume(m_channel, m_volume);
    m_engine.setReplayGain(m_channel, m_replayGain);
    m_engine.play(m_channel, false);
    applyEffects();
    return true;
}

void Voice::rememberFileSize(const std::string& address)
{
    // A network stream has no size to read, and the last file's would give
    // it a bit rate that is not its own.
    std::error_code error;
    const auto size = std::filesystem::file_size(address, error);
    m_fileSize = error ? 0 : static_cast<int64_t>(size);
}

void Voice::setNextItem(const std::string& address)
{
    if (address == m_nextItem)
        return;
    m_engine.dropFollower(m_channel);
    m_nextItem = address;
    m_nextCarried = false;
    if (m_nextItem.empty() || m_channel == 0) {
        m_followWatch.stop();
        return;
    }
    m_nextCarried = followOn(address);
    m_followWatch.start();
}

bool Voice::followOn(const std::string& address)
{
    // A network stream never ends on its own, and has no place in a channel.
    if (audio::isNetworkAddress(address))
        return false;
    audio::Handle source = m_engine.openFile(address);
    if (source == 0)
        source = m_engine.openModule(address);
    return source != 0 && m_engine.follow(m_channel, source);
}

void Voice::followNextItem()
{
    if (m_channel == 0 || m_nextItem.empty()) {
        m_followWatch.stop();
        return;
    }
    std::string started;
    const uint64_t heard = m_engine.followersHeard(m_channel).value_or(0);
    if (heard > m_followersAnnounced) {
        m_followersAnnounced = heard;
        started = std::exchange(m_nextItem, std::string());
        m_nextCarried = false;
        rememberFileSize(started);
    } else if (!m_nextCarried && m_playing
        && (m_engine.tailLeft(m_channel) || m_engine.activity(m_channel) == Activity::Stopped)) {
        started = m_nextItem;
        // One that does not open leaves the channel ended, for the user
        // interface to move on as it would have.
        if (!startChannel(started))
            return;
    } else {
        m_followWatch.setInterval(nearTheEnd() ? kFollowWatchNearTheEnd : kFollowWatchFarFromTheEnd);
        return;
    }
    m_followWatch.stop();
    Variant unused1 = 0;
    Variant unused2 = 0;
    sendToBrain(IMPULSE_NEXT_ITEM_STARTED, started, unused1, unused2);
}

bool Voice::nearTheEnd()
{
    // Four times the tempo plays the last 5 s of a track in 1.25 s.
    constexpr double kNearTheEndSeconds = 5;
    const auto length = seconds(m_engine.length(m_channel));
    const auto position = seconds(m_engine.position(m_channel));
    return !length || !position || *length - *position < kNearTheEndSeconds;
}

void Voice::stopPlayback()
{
    if (!m_outputOpen)
        return;
    if (m_channel != 0)
        m_engine.stop(m_channel);
    m_channel = 0;
    m_playing = false;
    m_outputOpen = false;
    m_nextItem.clear();
    m_nextCarried = false;
    m_followWatch.stop();
    m_fileSize = 0;
    m_engine.closeOutput();
}

int32_t Voice::pause(const Variant& wParam)
{
    const auto pauseOnly = wParam.toBool();
    if (!pauseOnly)
        return RESULT_ERROR;
    if (!m_outputOpen)
        return RESULT_PROCESSED;
    if (m_playing) {
        m_engine.pause(m_channel);
        m_playing = false;
    } else if (!*pauseOnly) {
        m_engine.play(m_channel, false);
        m_playing = true;
    }
    return RESULT_PROCESSED;
}

std::optional<double> Voice::seconds(std::optional<int64_t> bytes)
{
    return bytes ? m_engine.bytesToSeconds(m_channel, *bytes) : std::nullopt;
}

int32_t Voice::answerSeconds(std::optional<int64_t> bytes, Variant& answer)
{
    answer = roundSeconds(seconds(bytes).value_or(0));
    return RESULT_SELFISH_PROCESSED;
}

int32_t Voice::answerTimeText(bool remaining, Variant& answer)
{
    const int64_t position = roundSeconds(seconds(m_engine.position(m_channel)).value_or(0));
    const int64_t length = roundSeconds(seconds(m_engine.length(m_channel)).value_or(0));
    answer = timeText(remaining ? length - position : position);
    return RESULT_PROCESSED;
}

int32_t Voice::answerBitRate(Variant& answer)
{
    if (!m_outputOpen || m_channel == 0) {
        answer = 0;
        return RESULT_PROCESSED;
    }
    const auto lengthSeconds = static_cast<float>(seconds(m_engine.length(m_channel)).value_or(0));
    // A channel of unknown length (a live stream) has no bit rate to tell.
    if (lengthSeconds == 0)
        return RESULT_ERROR;
    answer = static_cast<int32_t>(std::nearbyint(static_cast<double>(m_fileSize) * 8 / lengthSeconds / 1000));
    return RESULT_PROCESSED;
}

int32_t Voice::answerSpectrum(const Variant& lastIndex, Variant& values)
{
    const auto last = lastIndex.toInt32();
    if (!last)
        return RESULT_ERROR;
    // Elements 0 to -1 are none: nothing to copy, and nothing wrong.
    if (*last < 0)
        return RESULT_PROCESSED;
    std::vector<float>* target = values.floats();
    if (*last > 256 || target == nullptr || target->size() <= static_cast<size_t>(*last))
        return RESULT_ERROR;
    if (!m_outputOpen)
        return RESULT_PROCESSED;
    // 256 values and one more that stays 0, so index 256 may be asked for.
    std::array<float, 257> spectrum {};
    if (const auto magnitudes = m_engine.spectrum(m_channel))
        std::copy(magnitudes->begin(), magnitudes->end(), spectrum.begin());
    std::copy(spectrum.begin(), spectrum.begin() + *last + 1, target->begin());
    return RESULT_PROCESSED;
}

}  // namespace omx
