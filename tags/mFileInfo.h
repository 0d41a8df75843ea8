#pragma once

#include "Id3v1Tag.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace omx {

// An error as the Error Center shows it: the system's error number and its text.
struct FileError {
    int32_t number = 0;
    std::string description;
    bool operator==(const FileError&) const = default;
};

struct TagRead {
    bool hasTag = false;  // the record starts with "TAG"
    Id3v1Tag::Record record {};
};

// The last 128 bytes of the file; an error when the file cannot be opened
// or read, or is shorter than that.
std::variant<TagRead, FileError> ReadTag(const std::string& path);

// The genre name of a genre field text: its first byte, 255 when it is empty.
std::string GenreName(const std::string& genreField);

// "Artist - Title" from the tag, else a title made from the file name; never fails.
std::string DisplayTitle(const std::string& path);

// The path and the tag's fields, one labelled line each; an error when the
// file cannot be read.
std::variant<std::string, FileError> InfoText(const std::string& path);

// The path made absolute against the current folder, "." and ".." resolved
// by name only; the path itself when the current folder is unknown.
std::string FullPathName(const std::string& path);

}  // namespace omx
