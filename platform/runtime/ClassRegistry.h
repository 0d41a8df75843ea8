#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace omx {

// The per-user class registry: which library serves which ProgID. It lives in
// $XDG_DATA_HOME/Ombrix/classes as lines "ProgID<TAB>/absolute/library/path".
struct ClassEntry {
    std::string progId;
    std::string libraryPath;
    bool operator==(const ClassEntry&) const = default;
};

// Reads a class table; lines that are not a valid entry are skipped.
std::vector<ClassEntry> parseClassTable(std::string_view text);
std::string formatClassTable(const std::vector<ClassEntry>& entries);

// A ProgID is printable ASCII without blanks; a library path is absolute.
bool isValidProgId(std::string_view progId);

std::optional<std::filesystem::path> classRegistryFile();

// The library registered for a ProgID (compared without regard to case).
std::optional<std::filesystem::path> registeredLibrary(std::string_view progId);
// Maps a ProgID to a library, replacing an earlier mapping. False when the
// registry cannot be written or an argument is not valid.
bool registerClass(std::string_view progId, const std::filesystem::path& library);
// Removes a ProgID. Removing one that is not registered succeeds.
bool unregisterClass(std::string_view progId);

}  // namespace omx
