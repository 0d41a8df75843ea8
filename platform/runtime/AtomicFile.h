#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace omx {

// Replaces a file's content so that a crash leaves either the old or the new
// content, never a truncated file: writes a temporary file in the same folder,
// flushes it to disk and renames it over the old one. On failure the old file
// stays as it was.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content);

// The whole content of a file; empty when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

}  // namespace omx
