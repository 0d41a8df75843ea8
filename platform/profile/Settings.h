#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace omx {

// The folder where the user interface keeps its settings, playlist and lyrics
// files: its plug-in's folder when that can be written (the build tree, a
// portable installation), else $XDG_CONFIG_HOME/Ombrix, created when missing.
// Empty when neither can be had.
std::optional<std::filesystem::path> userInterfaceFilesFolder(const std::filesystem::path& pluginFolder);

// The settings file in the user interface's files folder; nothing stays in
// memory, every call reads or writes the file. Errors are not reported: a read
// falls back to the default (cut and trimmed like a stored value), a failed
// write leaves the old file as it was. The result of WriteSetting is there
// for callers that care; the user interface ignores it.
std::string ReadSetting(const std::filesystem::path& pluginFolder, std::string_view key, std::string_view defaultValue);
bool WriteSetting(const std::filesystem::path& pluginFolder, std::string_view key, std::string_view value);

// The "Zoom" setting: how many screen pixels the interface draws for each of
// its own, 1 to kLargestZoom; nothing when the key is missing or holds
// anything else, and the screen's own scale applies. The host reads it before
// any window exists, the user interface when it offers the choice.
inline constexpr std::string_view kZoomKey = "Zoom";
inline constexpr int kLargestZoom = 3;
std::optional<int> ReadZoomSetting(const std::filesystem::path& pluginFolder);

// The conversions the settings' users apply to what they read and write.
// Integers: decimal, an optional sign, blanks around, 32 bits; anything else
// cannot be converted and the caller keeps the value it had.
std::optional<int> settingToInteger(std::string_view text);
// Booleans: "True" or "False" in any letter case, or a decimal number
// (optionally with a fraction), 0 being false and any other number true.
std::optional<bool> settingToBoolean(std::string_view text);
std::string integerToSetting(int value);
std::string booleanToSetting(bool value);

}  // namespace omx
