#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace omx {

// The fields of a tag as text: UTF-8, without blanks at either end; an empty
// field is absent. The track is the number alone ("3" of "3/12").
struct TagFields {
    std::string artist;
    std::string title;
    std::string album;
    std::string year;
    std::string genre;
    std::string track;
    bool operator==(const TagFields&) const = default;
};

// What the audio stream itself tells; 0 where it is not known.
struct AudioFacts {
    int lengthSeconds = 0;
    int bitrateKbps = 0;
    int sampleRateHz = 0;
};

struct RichRead {
    // The richest tag of the file other than an ID3v1 record: ID3v2, APE,
    // Vorbis comments, RIFF INFO, MP4 atoms...; nothing when the file has
    // none that holds a field.
    std::optional<TagFields> tag;
    AudioFacts audio;
};

// Reads the tags of a regular file (the caller checks that it is one) by its
// extension, or by its first bytes when the extension says nothing; only the
// tags' own bytes are read unless `withAudio` asks for the stream's facts.
RichRead ReadRichTag(const std::string& path, bool withAudio);

// An ID3v2 tag from its own bytes, header first, as an MPEG file starts:
// the same fields ReadRichTag gives for such a file, without opening it
// again. Nothing for a damaged or empty tag.
std::optional<TagFields> ReadId3v2Bytes(std::span<const uint8_t> bytes);

}  // namespace omx
