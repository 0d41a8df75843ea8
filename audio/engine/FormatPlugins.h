#pragma once

#include "FormatPlugin.h"
#include "Library.h"
#include "Source.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace omx::audio {

struct PluginFormat {
    std::string name;
    // ";"-separated file name patterns, as the plug-in gives them: "*.flac;*.fla".
    std::string extensions;
};

struct FormatPluginInfo {
    uint32_t version = 0;
    std::vector<PluginFormat> formats;
};

// A loaded format plug-in (see FormatPlugin.h). Every source it opens holds
// it, so the library stays loaded while a channel still decodes through it,
// even after the engine has let the plug-in go.
class FormatPlugin final : public std::enable_shared_from_this<FormatPlugin> {
public:
    // The plug-in's entry points.
    struct Functions {
        decltype(&OmxFormatOpen) open;
        decltype(&OmxFormatRead) read;
        decltype(&OmxFormatSeek) seek;
        decltype(&OmxFormatLength) length;
        decltype(&OmxFormatSampleRate) sampleRate;
        decltype(&OmxFormatChannels) channels;
        decltype(&OmxFormatClose) close;
    };

    // "omxformat_flac.so": the prefix, no further dot, ".so".
    static bool isPluginFileName(std::string_view fileName);
    // Empty when the file cannot be loaded, lacks an entry point or carries
    // another interface version.
    static std::shared_ptr<FormatPlugin> load(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return m_path; }
    const FormatPluginInfo& info() const { return m_info; }
    // Whether one of the plug-in's patterns matches the file's name,
    // whatever its case: "Song.FLAC" matches "*.flac".
    bool claims(const std::filesystem::path& file) const;
    // Empty when the plug-in cannot decode the file.
    std::unique_ptr<Source> open(const std::filesystem::path& file);

private:
    FormatPlugin(Library library, std::filesystem::path path, const Functions& functions, FormatPluginInfo info);

    Library m_library;
    std::filesystem::path m_path;
    Functions m_functions;
    FormatPluginInfo m_info;
};

}  // namespace omx::audio
