/*
 * Settings reads and writes that go to the settings file in the plug-in's own folder. That folder
 * is found once, from the library that holds this code, and kept for the life of the process.
 */
#include "mSettings.h"

#include "Library.h"
#include "Settings.h"

namespace omx::mSettings {

namespace {

// Only its address is used, to find the library this code is in.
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

void WriteSetting(std::string_view key, std::string_view value)
{
    omx::WriteSetting(PluginFolder(), key, value);
}

}  // namespace omx::mSettings
