/*
 * Decodes ID3v1 text to UTF-8, trims fields, names genre numbers and splits a 128-byte ID3v1
 * record into its fields. tagField cuts and trims one field and leaves the encoding to
 * decodeTagText. The constructor applies tagField to each fixed-offset slice of the record.
 */
#include "Id3v1Tag.h"

#include "Utf8.h"

#include <algorithm>

namespace omx {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. The five bytes it
// leaves undefined keep the control code of the same number, as Windows'
// own conversion does, so no byte is ever lost.
constexpr char16_t kWindows1252High[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

constexpr std::string_view kGenres[kGenreCount] = {
    "Blues",
    "Classic Rock",
    "Country",
    "Dance",
    "Disco",
    "Funk",
    "Grunge",
    "Hip-Hop",
    "Jazz",
    "Metal",
    "New Age",
    "Oldies",
    "Other",
    "Pop",
    "R&B",
    "Rap",
    "Reggae",
    "Rock",
    "Techno",
    "Industrial",
    "Alternative",
    "Ska",
    "Death Metal",
    "Pranks",
    "Soundtrack",
    "Euro-Techno",
    "Ambient",
    "Trip-Hop",
    "Vocal",
    "Jazz+Funk",
    "Fusion",
    "Trance",
    "Classical",
    "Instrumental",
    "Acid",
    "House",
    "Game",
    "Sound Clip",
    "Gospel",
    "Noise",
    "AlternRock",
    "Bass",
    "Soul",
    "Punk",
    "Space",
    "Meditative",
    "Instrumental Pop",
    "InstrumentalRock",
    "Ethnic",
    "Gothic",
    "Darkwave",
    "Techno-Industrial",
    "Electronic",
    "Pop-Folk",
    "Eurodance",
    "Dream",
    "Southern Rock",
    "Comedy",
    "Cult",
    "Gangsta",
    "Top 40",
    "Christian Rap",
    "Pop/Funk",
    "Jungle",
    "Native American",
    "Cabaret",
    "New Wave",
    "Psychadelic",
    "Rave",
    "Showtunes",
    "Trailer",
    "Lo-Fi",
    "Tribal",
    "Acid Punk",
    "Acid Jazz",
    "Polka",
    "Retro",
    "Musical",
    "Rock&Roll",
    "Hard Rock",
    "Folk",
    "Folk-Rock",
    "National Folk",
    "Swing",
    "Fast Fusion",
    "Bebob",
    "Latin",
    "Revival",
    "Celtic",
    "Bluegrass",
    "Avantgarde",
    "Gothic Rock",
    "Progressive Rock",
    "Psychedelic Rock",
    "Symphonic Rock",
    "Slow Rock",
    "Big Band",
    "Chorus",
    "Easy Listening",
    "Acoustic",
    "Humour",
    "Speech",
    "Chanson",
    "Opera",
    "Chamber Music",
    "Sonata",
    "Symphony",
    "Booty Brass",
    "Primus",
    "Porn Groove",
    "Satire",
    "Slow Jam",
    "Club",
    "Tango",
    "Samba",
    "Folklore",
    "Ballad",
    "Poweer Ballad",
    "Rhytmic Soul",
    "Freestyle",
    "Duet",
    "Punk Rock",
    "Drum Solo",
    "A Capela",
    "Euro-House",
    "Dance Hall",
};

}  // namespace

std::string decodeTagText(std::span<const uint8_t> bytes)
{
    // The whole field is tested at once, so one invalid sequence sends every byte through the
    // Windows-1252 path, including bytes that did form valid UTF-8.
    if (isValidUtf8({ reinterpret_cast<const char*>(bytes.data()), bytes.size() }))
        return std::string(bytes.begin(), bytes.end());
    std::string text;
    // This is a size hint: each byte outside 0x80-0x9F gives at most two UTF-8 bytes.
    text.reserve(bytes.size() * 2);
    // A byte from 0x80 to 0x9F indexes the table at byte - 0x80, so 0x80 gives entry 0. Every
    // other byte becomes the Latin-1 code point of the same value.
    for (const uint8_t byte : bytes)
        appendUtf8(text, byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char32_t { byte });
    return text;
}

std::string tagField(std::span<const uint8_t> bytes)
{
    const auto nul = std::find(bytes.begin(), bytes.end(), uint8_t { 0 });
    // With no NUL the iterator is the end, so the whole span is decoded.
    const std::string text = decodeTagText(bytes.first(static_cast<std::size_t>(nul - bytes.begin())));
    const std::size_t first = text.find_first_not_of(' ');
    // An empty or all-blank field gives an empty text.
    if (first == std::string::npos)
        return {};
    // Only spaces are stripped: "  Song " gives "Song", while tabs and other blanks stay.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view genreName(int number)
{
    // Negative numbers also give "Unknown".
    return number >= 0 && number < kGenreCount ? kGenres[number] : "Unknown";
}

Id3v1Tag::Id3v1Tag(const Record& record)
{
    const std::span<const uint8_t> bytes(record);
    // The marker only sets m_valid; the fields below are parsed either way.
    m_valid = record[0] == 'T' && record[1] == 'A' && record[2] == 'G';
    // The offsets follow the record layout: title 3-32, artist 33-62, album 63-92 and year 93-96.
    // Bytes 97-126 are not read here.
    m_title = tagField(bytes.subspan(3, 30));
    m_artist = tagField(bytes.subspan(33, 30));
    m_album = tagField(bytes.subspan(63, 30));
    m_year = tagField(bytes.subspan(93, 4));
    // The last byte is the genre number; GenreName turns the one-character text back into that
    // number.
    const uint8_t genre = record[127];
    if (genre != 0 && genre != ' ')
        m_genreField.assign(1, static_cast<char>(genre));
}

}  // namespace omx
