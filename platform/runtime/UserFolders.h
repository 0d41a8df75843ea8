#pragma once

#include <filesystem>
#include <optional>

namespace omx {

// The per-user folders of the freedesktop base directory rules.
// $XDG_DATA_HOME, else ~/.local/share.
std::optional<std::filesystem::path> userDataFolder();
// $XDG_CONFIG_HOME, else ~/.config.
std::optional<std::filesystem::path> userConfigFolder();
// $XDG_RUNTIME_DIR when it is private to the user (mode 0700), else a private
// folder /tmp/ombrix-<uid> that this function creates with mode 0700. Empty when that folder exists but belongs to
// another user or is open to others, since then it cannot be trusted.
std::optional<std::filesystem::path> userRuntimeFolder();

}  // namespace omx
