/*
 * Builds ID3v1 record bytes for the tag tests from TagFields, which holds the five text fields,
 * the genre byte, the identifier and the pad character. The defaults give a "TAG" record padded
 * with NULs and genre 0xFF. taggedFile puts the record after filler bytes so that it forms the
 * file's last 128 bytes.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace omx::test {

struct TagFields {
    // Every argument has a default, so TagFields {} and the brace lists in the tests can name only
    // their leading fields.
    TagFields(std::string title_ = {}, std::string artist_ = {}, std::string album_ = {}, std::string year_ = {},
        std::string comment_ = {}, uint8_t genre_ = 0xFF, std::string identifier_ = "TAG", char padding_ = '\0')
        : title(std::move(title_))
        , artist(std::move(artist_))
        , album(std::move(album_))
        , year(std::move(year_))
        , comment(std::move(comment_))
        , genre(genre_)
        , identifier(std::move(identifier_))
        , padding(padding_)
    {
    }
    std::string title;
    std::string artist;
    std::string album;
    std::string year;
    std::string comment;
    uint8_t genre;
    std::string identifier;
    char padding;
};

// A 128-byte ID3v1 record; each field is cut or padded to its width.
inline std::string tagRecord(const TagFields& f)
{
    const auto field = [&](const std::string& text, std::size_t width) {
        std::string bytes = text.substr(0, width);
        bytes.resize(width, f.padding);
        return bytes;
    };
    // Widths 3 + 30 + 30 + 30 + 4 + 30 add up to 127 bytes. The identifier is padded like any
    // other field, so "TA" would become "TA" plus one pad byte.
    std::string record = field(f.identifier, 3) + field(f.title, 30) + field(f.artist, 30) + field(f.album, 30)
        + field(f.year, 4) + field(f.comment, 30);
    // The genre byte is appended raw as the 128th byte, never padded.
    record += static_cast<char>(f.genre);
    return record;
}

// Some audio bytes, then the record, as a tagged file ends.
inline std::string taggedFile(const TagFields& f)
{
    // 300 filler bytes plus the 128-byte record give a 428-byte file.
    return std::string(300, '\x55') + tagRecord(f);
}

}  // namespace omx::test
