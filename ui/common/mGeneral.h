#pragma once

#include <string>
#include <string_view>

namespace omx::mGeneral {

// True when the text names something that exists on disk, a folder or a file.
// A trailing "/" asks for a folder: "/music/a.mp3/" does not exist.
bool PathExists(const std::string& text);
// True when the path names a file whose length can be read.
bool FileExists(const std::string& path);
// The text up to its first NUL character, all of it when it has none.
std::string_view TrimAtNul(std::string_view text);

}  // namespace omx::mGeneral
