/*
 * Finds per-user folders from environment variables, falling back to paths under HOME. The runtime
 * folder must also pass an ownership and mode check, and its fallback under /tmp is created first
 * and then checked the same way.
 */
#include "UserFolders.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace omx {

namespace {

std::optional<std::filesystem::path> absoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // Unset, empty and relative values such as "~/data" all count as absent.
    if (value == nullptr || value[0] != '/')
        return std::nullopt;
    return std::filesystem::path(value);
}

std::optional<std::filesystem::path> underHome(const char* relative)
{
    const auto home = absoluteFromEnvironment("HOME");
    if (!home)
        return std::nullopt;
    return *home / relative;
}

bool isPrivateFolderOfMine(const std::filesystem::path& folder)
{
    // lstat does not follow a symbolic link, so a link at this path fails S_ISDIR and is refused.
    struct stat info { };
    // Mode 0700 leaves no group or other bits; 0755 gives 055 and fails.
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
        && (info.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::filesystem::path> userDataFolder()
{
    if (auto folder = absoluteFromEnvironment("XDG_DATA_HOME"))
        return folder;
    return underHome(".local/share");
}

std::optional<std::filesystem::path> userConfigFolder()
{
    if (auto folder = absoluteFromEnvironment("XDG_CONFIG_HOME"))
        return folder;
    return underHome(".config");
}

std::optional<std::filesystem::path> userRuntimeFolder()
{
    // The single-instance lock and socket live here, so a folder that others
    // could write to is passed over.
    if (auto folder = absoluteFromEnvironment("XDG_RUNTIME_DIR"); folder && isPrivateFolderOfMine(*folder))
        return folder;
    const std::filesystem::path folder = "/tmp/ombrix-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    if (!isPrivateFolderOfMine(folder))
        return std::nullopt;
    return folder;
}

}  // namespace omx
