/*
 * Loads format plug-ins from shared libraries, checks their entry points and the information they
 * report, and wraps each decoder they open in a Source. load resolves every entry point before it
 * calls OmxFormatGetInfo, then copies the format list into the engine's own strings. claims
 * matches a file name against those patterns, and open checks the rate and channel count the
 * plug-in reports. Each PluginSource keeps a shared reference to its FormatPlugin, so the library
 * stays loaded while any decoder it opened is alive.
 */
#include "FormatPlugins.h"

#include "AudioLog.h"

#include <fnmatch.h>

#include <algorithm>

namespace omx::audio {

namespace {

// Caps what a broken plug-in can make the engine read; a real one names a
// handful of formats.
constexpr uint32_t kMaxFormats = 256;
// Sound with more channels than this is refused rather than trusted:
// 8 is 7.1 surround, the most any supported format carries.
constexpr int32_t kMaxChannels = 8;
// The highest rate accepted from a plug-in; open refuses anything above it, or zero and below.
constexpr int32_t kMaxSampleRate = 768'000;

// A plug-in may leave a name or pattern list null; it becomes an empty string, which claims never
// matches.
std::string textOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

// A decoder opened by a plug-in, held together with the plug-in itself.
class PluginSource final : public Source {
public:
    PluginSource(std::shared_ptr<FormatPlugin> plugin, const FormatPlugin::Functions& functions,
        OmxFormatDecoder* decoder, int sampleRate, int channels, int64_t lengthFrames)
        : m_plugin(std::move(plugin))
        , m_functions(functions)
        , m_decoder(decoder)
        , m_sampleRate(sampleRate)
        , m_channels(channels)
        , m_lengthFrames(lengthFrames)
    {
    }
    // The body runs before m_plugin is released, so the library that holds close is still loaded
    // when the decoder is closed.
    ~PluginSource() override { m_functions.close(m_decoder); }
    PluginSource(const PluginSource&) = delete;
    PluginSource& operator=(const PluginSource&) = delete;

    int read(float* interleaved, int frames) override
    {
        // Once a read has failed or overrun, every later read returns 0 until a seek succeeds.
        if (m_ended || frames <= 0)
            return 0;
        const int32_t got = m_functions.read(m_decoder, interleaved, frames);
        // An error ends the piece where it happened; a count beyond what was
        // asked for would mean the plug-in wrote past the buffer.
        if (got <= 0 || got > frames) {
            m_ended = true;
            return 0;
        }
        return got;
    }
    bool seek(int64_t frame) override
    {
        // Negative frames are refused without asking the plug-in; a successful seek clears m_ended
        // so reading can resume.
        if (frame < 0 || m_functions.seek(m_decoder, frame) == 0)
            return false;
        m_ended = false;
        return true;
    }
    int64_t lengthFrames() const override { return m_lengthFrames; }
    int sampleRate() const override { return m_sampleRate; }
    int channels() const override { return m_channels; }

private:
    std::shared_ptr<FormatPlugin> m_plugin;
    FormatPlugin::Functions m_functions;
    OmxFormatDecoder* m_decoder;
    int m_sampleRate;
    int m_channels;
    int64_t m_lengthFrames;
    bool m_ended = false;
};

}  // namespace

bool FormatPlugin::isPluginFileName(std::string_view fileName)
{
    constexpr std::string_view prefix = OMX_FORMAT_PLUGIN_PREFIX;
    constexpr std::string_view suffix = ".so";
    // The length test requires at least one character between prefix and suffix.
    // "omxformat_flac.so" passes, "omxformat_.so" is too short, and "omxformat_a.b.so" has two
    // dots.
    return fileName.size() > prefix.size() + suffix.size() && fileName.starts_with(prefix) && fileName.ends_with(suffix)
        && std::count(fileName.begin(), fileName.end(), '.') == 1;
}

std::shared_ptr<FormatPlugin> FormatPlugin::load(const std::filesystem::path& path)
{
    std::string error;
    auto library = Library::load(path, &error);
    if (!library) {
        qCWarning(audioLog, "Format plug-in %s cannot be loaded: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    const auto getInfo = library->function<decltype(OmxFormatGetInfo)>("OmxFormatGetInfo");
    const Functions functions {
        library->function<decltype(OmxFormatOpen)>("OmxFormatOpen"),
        library->function<decltype(OmxFormatRead)>("OmxFormatRead"),
        library->function<decltype(OmxFormatSeek)>("OmxFormatSeek"),
        library->function<decltype(OmxFormatLength)>("OmxFormatLength"),
        library->function<decltype(OmxFormatSampleRate)>("OmxFormatSampleRate"),
        library->function<decltype(OmxFormatChannels)>("OmxFormatChannels"),
        library->function<decltype(OmxFormatClose)>("OmxFormatClose"),
    };
    // Each entry point must resolve before getInfo is called, so no code of a partial plug-in
    // runs.
    if (getInfo == nullptr || functions.open == nullptr || functions.read == nullptr || functions.seek == nullptr
        || functions.length == nullptr || functions.sampleRate == nullptr || functions.channels == nullptr
        || functions.close == nullptr) {
        qCWarning(audioLog, "%s is no format plug-in: an entry point is missing", path.c_str());
        return nullptr;
    }
    const OmxFormatInfo* given = getInfo();
    if (given == nullptr || given->version != OMX_FORMAT_PLUGIN_VERSION) {
        qCWarning(audioLog, "Format plug-in %s is of interface version %u, not %d", path.c_str(),
            given != nullptr ? given->version : 0U, OMX_FORMAT_PLUGIN_VERSION);
        return nullptr;
    }
    // The count is checked before formats is read, so a null array with formats listed, or more
    // than kMaxFormats records, is refused.
    if (given->formatCount > kMaxFormats || (given->formatCount > 0 && given->formats == nullptr)) {
        qCWarning(audioLog, "Format plug-in %s lists %u formats at %p", path.c_str(), given->formatCount,
            static_cast<const void*>(given->formats));
        return nullptr;
    }
    FormatPluginInfo info { given->version, {} };
    // Names and patterns are copied, so nothing later points into the plug-in's memory.
    for (uint32_t i = 0; i < given->formatCount; ++i)
        info.formats.push_back({ textOrEmpty(given->formats[i].name), textOrEmpty(given->formats[i].extensions) });
    qCDebug(audioLog, "Format plug-in %s loaded", path.c_str());
    // The constructor is private, so make_shared cannot reach it. Owning the plug-in through a
    // shared_ptr is what lets open call shared_from_this.
    return std::shared_ptr<FormatPlugin>(new FormatPlugin(std::move(*library), path, functions, std::move(info)));
}

FormatPlugin::FormatPlugin(
    Library library, std::filesystem::path path, const Functions& functions, FormatPluginInfo info)
    : m_library(std::move(library))
    , m_path(std::move(path))
    , m_functions(functions)
    , m_info(std::move(info))
{
}

bool FormatPlugin::claims(const std::filesystem::path& file) const
{
    const std::string name = file.filename().string();
    for (const PluginFormat& format : m_info.formats) {
        std::string_view patterns = format.extensions;
        // For "*.flac;*.fla" the first pass tests "*.flac" and drops 7 characters. The second
        // finds no ';', tests "*.fla" and empties the view. Empty pieces such as those from ";;"
        // are skipped.
        while (!patterns.empty()) {
            const size_t end = std::min(patterns.find(';'), patterns.size());
            const std::string pattern(patterns.substr(0, end));
            if (!pattern.empty() && ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
                return true;
            patterns.remove_prefix(std::min(end + 1, patterns.size()));
        }
    }
    return false;
}

std::unique_ptr<Source> FormatPlugin::open(const std::filesystem::path& file)
{
    OmxFormatDecoder* decoder = m_functions.open(file.c_str());
    if (decoder == nullptr)
        return nullptr;
    const int32_t rate = m_functions.sampleRate(decoder);
    const int32_t channels = m_functions.channels(decoder);
    const int64_t length = m_functions.length(decoder);
    // A refused decoder is closed here, because no PluginSource will own it.
    if (rate <= 0 || rate > kMaxSampleRate || channels <= 0 || channels > kMaxChannels) {
        qCWarning(audioLog, "%s opened %s as %d Hz with %d channels, which is refused", m_path.filename().c_str(),
            file.c_str(), rate, channels);
        m_functions.close(decoder);
        return nullptr;
    }
    // A negative length from the plug-in becomes 0, the value for an unknown length.
    return std::make_unique<PluginSource>(
        shared_from_this(), m_functions, decoder, rate, channels, std::max<int64_t>(length, 0));
}

}  // namespace omx::audio
