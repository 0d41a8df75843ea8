/*
 * Disk checks that answer false on any filesystem error instead of throwing, and a cut of text at
 * its first NUL.
 */
#include "common/mGeneral.h"

#include <filesystem>

namespace omx::mGeneral {

bool PathExists(const std::string& text)
{
    std::error_code error;
    // The error_code overload never throws; an error counts as not existing.
    return !text.empty() && std::filesystem::exists(text, error);
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return false;
    const auto length = std::filesystem::file_size(path, error);
    // A failed size read both sets the error and answers the all-ones value, so either one rejects
    // the file.
    return !error && length != static_cast<std::uintmax_t>(-1);
}

std::string_view TrimAtNul(std::string_view text)
{
    // With no NUL, find answers npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

}  // namespace omx::mGeneral
