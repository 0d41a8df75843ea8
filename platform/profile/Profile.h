#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace omx {

// Profile ("ini") files: "[Section]" header lines, then "key=value" lines.
// Section and key names match without regard to ASCII letter case; the first
// section of a name, and the first key of a name in it, is the one read and
// written. Lines before the first section, lines without "=" and lines whose
// first non-blank character is ";" hold no key. Blanks (spaces and tabs)
// around names and values do not count; a value enclosed in a pair of double
// or single quotes loses the pair. Lines end in LF or CR LF; a leading UTF-8
// byte order mark is skipped.

// The most characters (UTF-8 sequences) a read returns.
inline constexpr std::size_t maxProfileValueLength = 254;

// The value of a key in profile text, with blanks and enclosing quotes
// removed but not cut; empty when the section or the key is missing.
std::optional<std::string> findProfileValue(std::string_view text, std::string_view section, std::string_view key);

// What a read hands back for a stored value or a default: cut at its first
// NUL, then after maxProfileValueLength characters, then without trailing
// blanks.
std::string profileResult(std::string_view value);

// The profile text with the key set to the value: an existing key line gets
// the new value in place, a new key goes after the last non-blank line of its
// section, a new section goes at the end. Every other byte stays as it was;
// new lines take the text's line ending. A value that blanks or quotes would
// alter on reading is stored in double quotes, so it reads back unchanged.
// Empty when the names or the value cannot be stored on one line: an empty
// name, blanks around a name, "]" in a section, "=" in a key or a key that
// would read as a section or a comment, CR, LF or NUL anywhere.
std::optional<std::string> setProfileValue(
    std::string_view text, std::string_view section, std::string_view key, std::string_view value);

// The value of the key in the file, or the default when the file, the
// section or the key is missing, shaped by profileResult.
std::string readProfileString(
    const std::filesystem::path& file, std::string_view section, std::string_view key, std::string_view defaultValue);

// Sets the key in the file, creating the file and the section as needed.
// The file is replaced as a whole through a flushed temporary file, so on
// false (an unreadable old file, a folder that cannot be written, a value
// setProfileValue refuses) the old file is untouched.
bool writeProfileString(
    const std::filesystem::path& file, std::string_view section, std::string_view key, std::string_view value);

}  // namespace omx
