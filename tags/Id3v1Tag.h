#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace omx {

// The ID3v1 record that ends an audio file. Each text field is cut at its
// first NUL, decoded (see decodeTagText) and stripped of blanks at both ends;
// an empty field counts as absent.
class Id3v1Tag {
public:
    static constexpr std::size_t kSize = 128;
    using Record = std::array<uint8_t, kSize>;

    explicit Id3v1Tag(const Record& record);

    // The record counts only when it starts with "TAG", in that case.
    bool isValid() const { return m_valid; }

    const std::string& title() const { return m_title; }
    const std::string& artist() const { return m_artist; }
    const std::string& album() const { return m_album; }
    const std::string& year() const { return m_year; }
    // The genre byte read as a one-character text: bytes 0 and 32 (a blank)
    // leave it empty, every other byte gives a text of that one byte.
    const std::string& genreField() const { return m_genreField; }

private:
    bool m_valid = false;
    std::string m_title;
    std::string m_artist;
    std::string m_album;
    std::string m_year;
    std::string m_genreField;
};

// UTF-8 text of tag bytes: bytes that already form valid UTF-8 stay as they
// are; any other field is taken as Windows-1252, the code page most old
// taggers wrote in.
std::string decodeTagText(std::span<const uint8_t> bytes);

// Bytes up to the first NUL, decoded, without blanks at either end.
std::string tagField(std::span<const uint8_t> bytes);

// The name of a genre number; "Unknown" above the last one of the table.
std::string_view genreName(int number);
inline constexpr int kGenreCount = 126;

}  // namespace omx
