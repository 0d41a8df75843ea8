/*
 * Stores the user interface's settings as keys of one section in a profile file, and converts
 * setting text to and from integers and booleans. Every read or write looks up the file through
 * userInterfaceFilesFolder, so nothing is cached; without a folder a read yields the default and a
 * write yields false.
 */
#include "Settings.h"

#include "Profile.h"
#include "UserFolders.h"

#include <charconv>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace omx {

namespace {

constexpr std::string_view settingsFileName = "Dovide.Lumidor.ini";
constexpr std::string_view settingsSection = "Memory";

std::optional<std::filesystem::path> settingsFile(const std::filesystem::path& pluginFolder)
{
    const auto folder = userInterfaceFilesFolder(pluginFolder);
    if (!folder)
        return std::nullopt;
    return *folder / settingsFileName;
}

// Only spaces and tabs are removed, the same blanks the profile uses; a CR or other whitespace
// stays and makes a conversion fail.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text)
{
    for (char c : text) {
        if (!isDigit(c))
            return false;
    }
    return true;
}

// lowerWord must already be lower case, since only text is folded: "TRUE" matches "true".
bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> userInterfaceFilesFolder(const std::filesystem::path& pluginFolder)
{
    std::error_code error;
    // The plug-in folder counts only when the process can both write it and enter it; otherwise
    // the per-user config folder is used.
    if (!pluginFolder.empty() && std::filesystem::is_directory(pluginFolder, error)
        && ::access(pluginFolder.c_str(), W_OK | X_OK) == 0)
        return pluginFolder;
    const auto config = userConfigFolder();
    if (!config)
        return std::nullopt;
    const std::filesystem::path folder = *config / "Ombrix";
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return std::nullopt;
    return folder;
}

std::string ReadSetting(const std::filesystem::path& pluginFolder, std::string_view key, std::string_view defaultValue)
{
    const auto file = settingsFile(pluginFolder);
    // The default goes through profileResult even without a file, so it is shaped like a stored
    // value.
    return file ? readProfileString(*file, settingsSection, key, defaultValue) : profileResult(defaultValue);
}

bool WriteSetting(const std::filesystem::path& pluginFolder, std::string_view key, std::string_view value)
{
    const auto file = settingsFile(pluginFolder);
    return file && writeProfileString(*file, settingsSection, key, value);
}

std::optional<int> ReadZoomSetting(const std::filesystem::path& pluginFolder)
{
    // The empty default makes a missing key fail the conversion; "0" and "4" also give nothing,
    // while "2" gives 2.
    const auto zoom = settingToInteger(ReadSetting(pluginFolder, kZoomKey, ""));
    if (!zoom || *zoom < 1 || *zoom > kLargestZoom)
        return std::nullopt;
    return zoom;
}

std::optional<int> settingToInteger(std::string_view text)
{
    // The sign comes off before the digit check, so "+-5" leaves "-5" and fails.
    text = trimBlanks(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    // from_chars alone would take the "12" of "12abc".
    if (text.empty() || !allDigits(text))
        return std::nullopt;
    long long magnitude = 0;
    // Too many digits give result_out_of_range; "-2147483648" has magnitude 2147483648, which long
    // long holds, and it fits an int after negation.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> settingToBoolean(std::string_view text)
{
    text = trimBlanks(text);
    if (equalsIgnoringCase(text, "true"))
        return true;
    if (equalsIgnoringCase(text, "false"))
        return false;
    // The words are checked before the sign is stripped, so "-true" fails; afterwards "+0.0" gives
    // false and "-.5" gives true.
    if (text.starts_with('+') || text.starts_with('-'))
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // A lone "." has both parts empty and gives nothing; "1." and ".0" pass.
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    // Only digits remain, so any nonzero digit means a nonzero number: "0.00" is false and "0.01"
    // is true.
    return text.find_first_of("123456789") != std::string_view::npos;
}

std::string integerToSetting(int value)
{
    return std::to_string(value);
}

std::string booleanToSetting(bool value)
{
    return value ? "True" : "False";
}

}  // namespace omx
