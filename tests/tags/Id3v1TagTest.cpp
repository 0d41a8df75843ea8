// The ID3v1 record, the genre table, the decoding of tag bytes, and the
// title and information texts made from files written by each test.
#include "Id3v1Tag.h"
#include "TagRecord.h"
#include "TestSupport.h"
#include "mFileInfo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace omx;
using test::TagFields;

// Builds a value-initialised Record, so unused bytes are zero. The EXPECT_EQ marks a wrong length
// as a failure but carries on, and copy_n copies only the shorter length, so a wrong-sized input
// never writes past the record.
Id3v1Tag parse(const std::string& bytes)
{
    Id3v1Tag::Record record {};
    EXPECT_EQ(bytes.size(), record.size());
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    return Id3v1Tag(record);
}

std::string decode(const std::string& bytes)
{
    // The size is passed explicitly so embedded NUL bytes stay in the view; each char is
    // reinterpreted as an unsigned byte.
    return decodeTagText({ reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() });
}

TEST(Id3v1TagTest, ReadsEachFieldCutAtNulAndTrimmed)
{
    // what names the case in failure messages, valid is the expected isValid, and genreField is
    // the expected one-byte genre field, or empty when the genre counts as absent.
    struct Case {
        const char* what;
        TagFields fields;
        bool valid;
        std::string title, artist, album, year, genreField;
    };
    // Exactly one field's width: tagRecord cuts thirty + "x" back to thirty, and cuts "20245" to
    // "2024" in the four-byte year.
    const std::string thirty = "123456789012345678901234567890";
    // Traced cases: " \0Band" is cut at the NUL to " " and then trimmed to ""; the identifier
    // cases expect isValid false while every field is still read.
    const Case cases[] = {
        { "NUL padding", { "Song", "Band", "Disc", "1999", "note", 17 }, true, "Song", "Band", "Disc", "1999", "\x11" },
        { "blank padding", { "  Song", " Band ", "Disc", "  99", "", 17, "TAG", ' ' }, true, "Song", "Band", "Disc",
            "99", "\x11" },
        { "text after the first NUL", { std::string("So\0ng", 5), std::string(" \0Band", 6) }, true, "So", "", "", "",
            "\xFF" },
        { "fields that fill their width", { thirty + "x", thirty, thirty, "20245" }, true, thirty, thirty, thirty,
            "2024", "\xFF" },
        { "blank inside a value stays", { "A  B" }, true, "A  B", "", "", "", "\xFF" },
        { "genre 0 counts as absent", { "Song", "", "", "", "", 0 }, true, "Song", "", "", "", "" },
        { "genre 32 is a blank and counts as absent", { "", "", "", "", "", 32 }, true, "", "", "", "", "" },
        { "genre 160 is no blank", { "", "", "", "", "", 160 }, true, "", "", "", "", "\xA0" },
        { "lower-case identifier", { "Song", "Band", "", "", "", 1, "tag" }, false, "Song", "Band", "", "", "\x01" },
        { "other identifier", { "Song", "Band", "", "", "", 1, "TAX" }, false, "Song", "Band", "", "", "\x01" },
    };
    for (const Case& c : cases) {
        // Every case goes through tagRecord, so each field has already been cut or padded to its
        // width before parse sees it.
        const Id3v1Tag tag = parse(test::tagRecord(c.fields));
        EXPECT_EQ(tag.isValid(), c.valid) << c.what;
        EXPECT_EQ(tag.title(), c.title) << c.what;
        EXPECT_EQ(tag.artist(), c.artist) << c.what;
        EXPECT_EQ(tag.album(), c.album) << c.what;
        EXPECT_EQ(tag.year(), c.year) << c.what;
        EXPECT_EQ(tag.genreField(), c.genreField) << c.what;
    }
}

// Both lookups are compared against the same names, spelled exactly as the table holds them; every
// number from 126 up, checked at 126, 200 and 255, gives "Unknown".
TEST(Id3v1TagTest, NamesGenresByNumberAsPrinted)
{
    struct Case {
        int number;
        const char* name;
    };
    const Case cases[] = {
        { 0, "Blues" },
        { 17, "Rock" },
        { 47, "InstrumentalRock" },
        { 67, "Psychadelic" },
        { 85, "Bebob" },
        { 93, "Psychedelic Rock" },
        { 117, "Poweer Ballad" },
        { 118, "Rhytmic Soul" },
        { 123, "A Capela" },
        { 125, "Dance Hall" },
        { 126, "Unknown" },
        { 200, "Unknown" },
        { 255, "Unknown" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(genreName(c.number), c.name) << c.number;
        // The genre given as a one-character string is the form genreField returns, so the
        // by-number and by-field lookups must agree for each number.
        EXPECT_EQ(GenreName(std::string(1, static_cast<char>(c.number))), c.name) << c.number;
    }
    EXPECT_EQ(GenreName(""), "Unknown") << "an empty field reads as 255";
}

TEST(Id3v1TagTest, KeepsValidUtf8AndDecodesOtherBytesAsWindows1252)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Any byte sequence that is not valid UTF-8 sends the whole field to the Windows-1252
    // fallback, not just the bad bytes, as the mixed case shows.
    const Case cases[] = {
        { "plain", "plain" },
        { "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5" },  // UTF-8 kept
        { "caf\xE9", "caf\xC3\xA9" }, { "\x80", "\xE2\x82\xAC" },  // euro sign
        { "\x82\x85\x8A\x91\x92\x96\x97\x99\x9F",
            "\xE2\x80\x9A\xE2\x80\xA6\xC5\xA0\xE2\x80\x98\xE2\x80\x99"
            "\xE2\x80\x93\xE2\x80\x94\xE2\x84\xA2\xC5\xB8" },
        { "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D" },  // undefined: same code point
        { "\xA0\xBF\xFF", "\xC2\xA0\xC2\xBF\xC3\xBF" },
        { "\xC3\xA9\xE9", "\xC3\x83\xC2\xA9\xC3\xA9" },  // one bad byte: the whole field is 1252
        { "\xC0\xAF", "\xC3\x80\xC2\xAF" },  // overlong "/"
        { "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC" },  // surrogate
        { "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC" },  // above U+10FFFF
        { "ab\xE2\x82", "ab\xC3\xA2\xE2\x80\x9A" },  // cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode(c.bytes), c.text) << c.bytes;

    // These bytes are not UTF-8, so the same fallback has to appear in the fields read through
    // Id3v1Tag as well as in decodeTagText called directly.
    const TagFields fields("Ni\xF1o", "M\xF6tley", "", "\x80\x80");
    const Id3v1Tag tag = parse(test::tagRecord(fields));
    EXPECT_EQ(tag.title(), "Ni\xC3\xB1o");
    EXPECT_EQ(tag.artist(), "M\xC3\xB6tley");
    EXPECT_EQ(tag.year(), "\xE2\x82\xAC\xE2\x82\xAC");
}

// Each test gets its own TempFolder, removed when the test ends; write returns a string path
// because the functions under test take string paths.
class FileInfoTest : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        const auto path = m_folder.path() / name;
        test::writeText(path, bytes);
        return path.string();
    }
    test::TempFolder m_folder;
};

TEST_F(FileInfoTest, ReadTagNeedsAReadableFileOfAtLeast128Bytes)
{
    const std::string exact = write("exact.mp3", test::tagRecord({ "Song", "Band" }));
    const auto read = ReadTag(exact);
    // ReadTag returns a variant: TagRead when the file could be read, FileError otherwise. A file
    // of exactly 128 bytes is enough.
    ASSERT_TRUE(std::holds_alternative<TagRead>(read));
    EXPECT_TRUE(std::get<TagRead>(read).hasTag);

    // 500 bytes with no identifier is not an error; it reads as a TagRead with hasTag false.
    const auto untagged = ReadTag(write("untagged.mp3", std::string(500, 'x')));
    ASSERT_TRUE(std::holds_alternative<TagRead>(untagged));
    EXPECT_FALSE(std::get<TagRead>(untagged).hasTag);

    // The record is the last 128 bytes, not the first "TAG" in the file.
    const auto late = ReadTag(write("late.mp3", test::tagRecord({ "Song", "Band" }) + "x"));
    // Worked: 128 record bytes plus "x" make 129, so the last 128 bytes start at the record's
    // second byte and the identifier does not match.
    ASSERT_TRUE(std::holds_alternative<TagRead>(late));
    EXPECT_FALSE(std::get<TagRead>(late).hasTag);

    struct Case {
        std::string path;
        FileError error;
    };
    // Expected errors by case: a 127-byte file (substr(1)) and an empty file give ENODATA, a
    // folder gives EISDIR, and a missing file or an empty path gives ENOENT, each with its
    // strerror text.
    const Case cases[] = {
        { (m_folder.path() / "missing.mp3").string(), { ENOENT, "No such file or directory" } },
        { write("short.mp3", test::tagRecord({ "Song", "Band" }).substr(1)), { ENODATA, "No data available" } },
        { write("empty.mp3", ""), { ENODATA, "No data available" } },
        { m_folder.path().string(), { EISDIR, "Is a directory" } },
        { "", { ENOENT, "No such file or directory" } },
    };
    for (const Case& c : cases) {
        const auto failed = ReadTag(c.path);
        // ASSERT inside the loop ends the whole test at the first case that does not fail.
        ASSERT_TRUE(std::holds_alternative<FileError>(failed)) << c.path;
        EXPECT_EQ(std::get<FileError>(failed), c.error) << c.path;
    }
}

TEST_F(FileInfoTest, DisplayTitleFromTheTagOrTheFileName)
{
    struct Case {
        std::string name;
        std::optional<TagFields> tag;
        std::string title;
    };
    // A tag title and artist give "artist - title", with a bracketed part after a blank cut off,
    // so "Song(Live)" keeps its parentheses. If either is empty or the identifier is not "TAG",
    // the file name is used instead: the extension is dropped at the last dot, underscores become
    // blanks, and a bracketed part is cut.
    const Case cases[] = {
        { "a.mp3", TagFields { "Song (Live) [Remix]", "Band" }, "Band - Song" },
        { "b.mp3", TagFields { "Song [Remix] (Live)", "Band" }, "Band - Song" },
        { "c.mp3", TagFields { "Song(Live)", "Band" }, "Band - Song(Live)" },
        { "d.mp3", TagFields { "Best_Of", "The Band" }, "The Band - Best_Of" },
        { "My_Song (demo).mp3", TagFields { "", "Band" }, "My Song" },
        { "Only_Title.mp3", TagFields { "Song", "" }, "Only Title" },
        { "Lower_Case.mp3", TagFields { "Song", "Band", "", "", "", 17, "tag" }, "Lower Case" },
        { "My_Song (demo).mp3", std::nullopt, "My Song" },
        { "track_01", std::nullopt, "track 01" },
        { "a.b.c.mp3", std::nullopt, "a.b.c" },
        { "Song [x]_y.mp3", std::nullopt, "Song" },
        { ".hidden", std::nullopt, "" },
    };
    for (const Case& c : cases) {
        // An untagged file is 400 NUL bytes, long enough to read but with no identifier. Each file
        // is removed after its case so that a repeated name such as "My_Song (demo).mp3" starts
        // fresh.
        const std::string path = write(c.name, c.tag ? test::taggedFile(*c.tag) : std::string(400, '\0'));
        EXPECT_EQ(DisplayTitle(path), c.title) << c.name;
        std::filesystem::remove(path);
    }
    // Files that cannot be read still get a title from their name.
    EXPECT_EQ(DisplayTitle((m_folder.path() / "gone_away (1).ogg").string()), "gone away");
    // "TAG" alone is 3 bytes, too short for a record, yet the name still yields a title.
    EXPECT_EQ(DisplayTitle(write("tiny_file.mp3", "TAG")), "tiny file");
}

TEST_F(FileInfoTest, DisplayTitleOfARelativePathUsesTheCurrentFolder)
{
    // current_path is process-wide, so it is restored at the end; otherwise later tests in the
    // same program would run inside a removed folder.
    const auto before = std::filesystem::current_path();
    std::filesystem::create_directory(m_folder.path() / "sub");
    std::filesystem::current_path(m_folder.path() / "sub");
    EXPECT_EQ(DisplayTitle("../x/../My_Song.mp3"), "My Song");
    // Worked: from sub, ".." leads back to the temporary folder and "x/.." cancels out, giving
    // folder/My_Song.mp3 even though x does not exist.
    EXPECT_EQ(FullPathName("../x/../My_Song.mp3"), (m_folder.path() / "My_Song.mp3").string());
    EXPECT_EQ(FullPathName("a.mp3"), (m_folder.path() / "sub" / "a.mp3").string());
    std::filesystem::current_path(before);
}

TEST_F(FileInfoTest, InfoTextListsThePresentFieldsWithTheirLabels)
{
    struct Case {
        const char* what;
        TagFields tag;
        std::string lines;
    };
    // Lines end in CRLF and come in the order Artist, Title, Album, Year, Genre. The comment field
    // is never shown, empty fields are left out, genres 0 and 32 are omitted, and 200 and 255 show
    // as "Unknown".
    const Case cases[] = {
        { "every field", { "Song (Live)", "Band", "Disc", "1999", "not shown", 17 },
            "Artist: Band\r\nTitle: Song (Live)\r\nAlbum: Disc\r\nYear: 1999\r\nGenre: Rock\r\n" },
        { "padded with blanks", { "  Song  ", " Band", "Disc ", " 99 ", "", 125, "TAG", ' ' },
            "Artist: Band\r\nTitle: Song\r\nAlbum: Disc\r\nYear: 99\r\nGenre: Dance Hall\r\n" },
        { "genre 0", { "Song", "", "", "", "", 0 }, "Title: Song\r\n" },
        { "genre 32", { "", "Band", "", "", "", 32 }, "Artist: Band\r\n" },
        { "genre 200", { "", "", "", "", "", 200 }, "Genre: Unknown\r\n" },
        { "nothing but the genre byte 255", {}, "Genre: Unknown\r\n" },
        { "no TAG", { "Song", "Band", "", "", "", 17, "TAX" }, "" },
    };
    for (const Case& c : cases) {
        const std::string path = write("song.mp3", test::taggedFile(c.tag));
        const auto text = InfoText(path);
        ASSERT_TRUE(std::holds_alternative<std::string>(text)) << c.what;
        // Every text starts with the path and a blank line, so the "no TAG" case gives only path +
        // "\r\n\r\n".
        EXPECT_EQ(std::get<std::string>(text), path + "\r\n\r\n" + c.lines) << c.what;
    }
    // Unlike ReadTag, where an empty path is ENOENT, InfoText gives a fixed message as a string
    // here.
    EXPECT_EQ(std::get<std::string>(InfoText("")), "No information available.");
    // Errors from reading are passed on as the FileError alternative, so short and missing files
    // are told apart by their errno numbers.
    EXPECT_EQ(std::get<FileError>(InfoText(write("short.mp3", "TAG"))).number, ENODATA);
    EXPECT_EQ(std::get<FileError>(InfoText((m_folder.path() / "none.mp3").string())).number, ENOENT);
}

}  // namespace
