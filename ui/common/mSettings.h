#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace omx::mSettings {

// The folder this plug-in was loaded from; the settings and playlist files
// live there, or in the user's configuration folder when it is read-only.
std::filesystem::path PluginFolder();

// The user interface's settings file, read and written on every call.
std::string ReadSetting(std::string_view key, std::string_view defaultValue);
void WriteSetting(std::string_view key, std::string_view value);
// The stored value; nothing when the file has no such key.
std::optional<std::string> StoredSetting(std::string_view key);

// A number setting: the default when the key is missing or holds no number
// (empty, blanks, text: a write cut short leaves such values behind).
int ReadInteger(std::string_view key, int defaultValue);

}  // namespace omx::mSettings
