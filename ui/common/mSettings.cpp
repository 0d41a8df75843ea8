#include "common/mSettings.h"

#include "Library.h"
#include "Settings.h"

namespace omx::mSettings {

namespace {

const char kAnchor = 0;

}  // namespace

std::filesystem::path PluginFolder()
{
    static const std::filesystem::path folder = [] {
        const auto library = libraryContaining(&kAnchor);
        return library ? library->parent_path() : std::filesystem::path();
    }();
    return folder;
}

std::string ReadSetting(std::string_view key, std::string_view defaultValue)
{
    return omx::ReadSetting(PluginFolder(), key, defaultValue);
}

int ReadInteger(std::string_view key, int defaultValue)
{
    return settingToInteger(ReadSetting(key, integerToSetting(defaultValue))).value_or(defaultValue);
}

void WriteSetting(std::string_view key, std::string_view value)
{
    // Loading the window writes back the volume, the effects and the skin it
    // applied; a stored value that is already there costs no rewrite (each
    // write is flushed to the disk).
    if (StoredSetting(key) == value)
        return;
    omx::WriteSetting(PluginFolder(), key, value);
}

std::optional<std::string> StoredSetting(std::string_view key)
{
    // No stored text starts with a control character, so the default marks
    // a missing key.
    static constexpr std::string_view kMissing = "\x01";
    std::string value = ReadSetting(key, kMissing);
    if (value == kMissing)
        return std::nullopt;
    return value;
}

}  // namespace omx::mSettings
