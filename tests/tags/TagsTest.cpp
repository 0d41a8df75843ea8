// The real tag cell, loaded by a Brain from the build's plug-in folder and
// asked for titles and information texts of files written by each test.
#include "Impulses.h"
#include "TagRecord.h"
#include "TagsCellFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace omx;

using test::Answer;

// Gives the tests their suite name; every test uses the fixture's brain, folder and collected
// reports.
class TagsTest : public test::TagsCellFixture { };

TEST_F(TagsTest, AnswersItsFamilyAndItself)
{
    ASSERT_EQ(m_brain->Capacity(), 1);
    // lParam1 goes in as 0, so FAMILY_TAGS can only come from the cell.
    EXPECT_EQ(send(IMPULSE_QUERY_FAMILY, Variant::missing(), 0).lParam1, Variant(FAMILY_TAGS));
    EXPECT_EQ(send(IMPULSE_QUERY_FAMILY, Variant::missing(), 0).result, RESULT_SELFISH_PROCESSED);

    const Answer cell = send(IMPULSE_QUERY_CELL, 0, 0);
    EXPECT_EQ(cell.result, RESULT_SELFISH_PROCESSED);
    ASSERT_TRUE(cell.lParam1.object());
    // The family impulse with SUB_QUERY_CELL must hand back the very object that
    // IMPULSE_QUERY_CELL gave.
    const Answer family = send(IMPULSE_TAGS_FAMILY, SUB_QUERY_CELL, 0);
    EXPECT_EQ(family.result, RESULT_SELFISH_PROCESSED);
    EXPECT_EQ(family.lParam1.object(), cell.lParam1.object());

    // Another sub-code still ends the broadcast but leaves the answer alone.
    EXPECT_EQ(send(IMPULSE_TAGS_FAMILY, 6, 0).result, RESULT_SELFISH_PROCESSED);
    // lParam1 went in as 0 and must still be 0.
    EXPECT_EQ(send(IMPULSE_TAGS_FAMILY, 6, 0).lParam1, Variant(0));
    // Each impulse the cell does not handle, the unknown code 99 among them, leaves the result not
    // processed and lParam1 still "fallback".
    for (const int32_t other : { IMPULSE_START, IMPULSE_SHUTDOWN, IMPULSE_GET_LENGTH, IMPULSE_UI_FAMILY, 99 }) {
        const Answer ignored = send(other, SUB_QUERY_CELL);
        EXPECT_EQ(ignored.result, RESULT_NOT_PROCESSED) << other;
        EXPECT_EQ(ignored.lParam1, Variant("fallback")) << other;
    }
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(TagsTest, TitleComesFromTheTagOrTheFileNameEvenForUnreadableFiles)
{
    struct Case {
        std::string path;
        std::string title;
    };
    // Bracketed and parenthesised parts are dropped and underscores become spaces. A tag with an
    // artist but no title, a missing file and a record one byte short of 128 all fall back to the
    // file name. A file of 4000 arbitrary bytes is named by its file name too.
    const Case cases[] = {
        { write(file("tagged.mp3"), test::taggedFile({ "Song (Live) [Remix]", "Band" })), "Band - Song" },
        { write(file("My_Song (demo).mp3"), std::string(4000, '\x55')), "My Song" },
        { write(file("artist_only.mp3"), test::taggedFile({ "", "Band" })), "artist only" },
        { file("not_there [x].ogg").string(), "not there" },
        { write(file("short_one.mp3"), test::tagRecord({ "Song", "Band" }).substr(0, 127)), "short one" },
    };
    for (const Case& c : cases) {
        const Answer answer = send(IMPULSE_GET_TITLE, c.path);
        EXPECT_EQ(answer.result, RESULT_SELFISH_PROCESSED) << c.path;
        EXPECT_EQ(answer.lParam1, Variant(c.title)) << c.path;
    }
    EXPECT_TRUE(m_reports.empty()) << "the title never reports an error";
}

TEST_F(TagsTest, InfoTextOfATaggedFileAndOfAnEmptyPath)
{
    // The taggedFile fields are title, artist, album, year, an empty field that never shows in the
    // text, and genre 8, which must read as Jazz.
    const std::string path = write(file("song.mp3"), test::taggedFile({ "Song", "Band", "Disc", "2001", "", 8 }));
    const Answer info = send(IMPULSE_GET_INFO_TEXT, path);
    EXPECT_EQ(info.result, RESULT_SELFISH_PROCESSED);
    EXPECT_EQ(info.lParam1,
        Variant(path + "\r\n\r\nArtist: Band\r\nTitle: Song\r\nAlbum: Disc\r\nYear: 2001\r\nGenre: Jazz\r\n"));

    // With no tag the text is the path followed by a blank line.
    const std::string untagged = write(file("plain.wav"), std::string(1000, '\x01'));
    EXPECT_EQ(send(IMPULSE_GET_INFO_TEXT, untagged).lParam1, Variant(untagged + "\r\n\r\n"));

    // An empty path still counts as processed, with a fixed sentence as the answer.
    const Answer empty = send(IMPULSE_GET_INFO_TEXT, "");
    EXPECT_EQ(empty.result, RESULT_SELFISH_PROCESSED);
    EXPECT_EQ(empty.lParam1, Variant("No information available."));
    EXPECT_TRUE(m_reports.empty());
}

TEST_F(TagsTest, InfoTextOfAnUnreadableFileIsReportedAndLeavesTheAnswerAlone)
{
    struct Case {
        Variant path;
        std::string report;
    };
    // A missing file, a truncated record, a directory and a null path each give exactly one
    // report, in the fixture's "number source: description" form.
    const Case cases[] = {
        { file("missing.mp3").string(), "2 Cell.Marlet: No such file or directory" },
        { write(file("short.mp3"), test::tagRecord({ "Song", "Band" }).substr(0, 127)),
            "61 Cell.Marlet: No data available" },
        { m_folder.path().string(), "21 Cell.Marlet: Is a directory" },
        { Variant::null(), "22 Cell.Marlet: Invalid argument" },
    };
    for (const Case& c : cases) {
        // Cleared for each case so every report list is compared on its own.
        m_reports.clear();
        const Answer answer = send(IMPULSE_GET_INFO_TEXT, c.path);
        EXPECT_EQ(answer.result, RESULT_NOT_PROCESSED) << c.report << ": RESULT_ERROR counts as no answer";
        EXPECT_EQ(answer.lParam1, Variant("fallback")) << c.report;
        EXPECT_EQ(m_reports, std::vector<std::string> { c.report });
    }
}

TEST_F(TagsTest, PathsLongerThan255CharactersWork)
{
    std::filesystem::path folder = m_folder.path();
    // Four 80-character folders plus a 200-character name take the path well beyond 255
    // characters: at least 4 * 81 + 1 + 200 + 4 = 529 characters past the temporary folder.
    for (int i = 0; i < 4; ++i)
        folder /= std::string(80, static_cast<char>('a' + i));
    std::filesystem::create_directories(folder);
    const std::string name(200, 'n');
    const std::string tagged = write(folder / (name + ".mp3"), test::taggedFile({ "Song", "Band" }));
    // All zero bytes carry no tag, so the title comes from the name with "_x" turned into " x".
    const std::string untagged = write(folder / (name + "_x.mp3"), std::string(200, '\0'));
    ASSERT_GT(tagged.size(), 500U);

    EXPECT_EQ(send(IMPULSE_GET_TITLE, tagged).lParam1, Variant("Band - Song"));
    EXPECT_EQ(send(IMPULSE_GET_TITLE, untagged).lParam1, Variant(name + " x"));
    const Answer info = send(IMPULSE_GET_INFO_TEXT, tagged);
    EXPECT_EQ(info.result, RESULT_SELFISH_PROCESSED);
    // Empty fields are left out; when no genre is set it reads Unknown.
    EXPECT_EQ(info.lParam1, Variant(tagged + "\r\n\r\nArtist: Band\r\nTitle: Song\r\nGenre: Unknown\r\n"));
    EXPECT_TRUE(m_reports.empty());
}

}  // namespace
