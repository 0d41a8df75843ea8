#pragma once

#include "Id3v1Tag.h"
#include "RichTag.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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
    // The file's first bytes or an APE footer show a tag besides the record.
    bool mayHoldOtherTags = false;
    // The ID3v2 tag the file starts with, header included, up to 16 MiB.
    std::vector<uint8_t> id3v2;
};

// The last 128 bytes of the file, and a look at its first bytes and at where
// an APE footer stands; an error when the file cannot be opened
// or read, or is shorter than that.
std::variant<TagRead, FileError> ReadTag(const std::string& path);

// The genre name of a genre field text: its first byte, 255 when it is empty.
std::string GenreName(const std::string& genreField);

// "Artist - Title" from the file's best tag (the richest one it carries: an
// ID3v2 tag over the ID3v1 record that copies it cut short), else a title made
// from the file name; never fails.
std::string DisplayTitle(const std::string& path);

// The path and the best tag's fields, one labelled line each, then the
// track number and what the audio stream tells (length, bitrate, sample
// rate); a file whose only tag is an ID3v1 record gives its fields alone. An
// error when the file cannot be read.
std::variant<std::string, FileError> InfoText(const std::string& path);

struct TagFieldsRead {
    TagFields fields;
    int lengthSeconds = 0;
};

// The best tag's fields (an ID3v1 genre by its name) and the length of the
// audio; nothing when the file cannot be read.
std::optional<TagFieldsRead> ReadTagFields(const std::string& path);

// The fields as "key=value" lines, each ended by LF, only those known:
// "artist", "title", "album", "genre", "track", "length" (in seconds).
std::string TagFieldsText(const TagFieldsRead& read);

// "m:ss", the minutes as many digits as they need: 125 gives "2:05".
std::string LengthText(int seconds);

// The path made absolute against the current folder, "." and ".." resolved
// by name only; the path itself when the current folder is unknown.
std::string FullPathName(const std::string& path);

}  // namespace omx
