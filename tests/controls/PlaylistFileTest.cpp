/*
 * Tests the playlist text format and ListItems' saving and loading of it. The format is a header
 * line, an item count, a current index and then one text line and one data line per item. The
 * tests pin down the exact bytes written, the number syntax accepted, which damaged inputs fail
 * and what they leave in the list, and that a failed save keeps the old file. Pair, pairs and
 * PrintTo turn list items into comparable values that gtest can print.
 */
#include "PlaylistFile.h"
#include "ListItems.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <limits>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace omx;
using namespace std::string_literals;

namespace {

struct Pair {
    std::string text, data;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of pairs.
    bool operator==(const Pair&) const = default;
};

std::vector<Pair> pairs(const ListItems& list)
{
    std::vector<Pair> out;
    // Both fields are copied into std::string, so comparisons do not depend on the type the items
    // use to store their strings.
    for (const auto& item : list.items())
        out.push_back({ std::string(item.text), std::string(item.data) });
    return out;
}

// gtest finds this overload through argument-dependent lookup and uses it to print Pair values in
// failure messages.
void PrintTo(const Pair& pair, std::ostream* out)
{
    *out << '{' << pair.text << ", " << pair.data << '}';
}

}  // namespace

TEST(PlaylistFile, NumbersCarryASignPositionAndATrailingSpace)
{
    // Numbers that are not negative take a space where the sign goes, and every number ends with a
    // space: 12 becomes " 12 ", and -1 becomes "-1 ".
    EXPECT_EQ(playlistNumber(12), " 12 ");
    EXPECT_EQ(playlistNumber(0), " 0 ");
    EXPECT_EQ(playlistNumber(-1), "-1 ");
    EXPECT_EQ(playlistNumber(std::numeric_limits<std::int32_t>::min()), "-2147483648 ");

    struct Case {
        std::string line;
        std::optional<std::int32_t> value;
    };
    // Parsing accepts spaces on both sides and a single leading '+'. It rejects tabs, hexadecimal,
    // inner spaces, fractions, empty or blank lines and anything outside the 32-bit range.
    const Case cases[] = {
        { " 12 ", 12 },
        { "-1 ", -1 },
        { "7", 7 },
        { "   0   ", 0 },
        { "+3", 3 },
        { "2147483647", 2147483647 },
        { "-2147483648", std::numeric_limits<std::int32_t>::min() },
        { "2147483648", std::nullopt },
        { "99999999999999999999", std::nullopt },
        { "", std::nullopt },
        { "   ", std::nullopt },
        { "1.5", std::nullopt },
        { "1 2", std::nullopt },
        { "x", std::nullopt },
        { "- 1", std::nullopt },
        { "++1", std::nullopt },
        { "\t1", std::nullopt },
        { "0x10", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsePlaylistNumber(c.line), c.value) << '"' << c.line << '"';
}

TEST(PlaylistFile, ExactBytes)
{
    struct Case {
        const char* name;
        std::vector<Pair> items;
        std::int32_t current;
        std::string bytes;
    };
    // Every line ends in CR LF; the count line and the current line use the number format tested
    // above.
    const Case cases[] = {
        { "empty list", {}, -1, "OMX v1.1\r\n 0 \r\n-1 \r\n" },
        { "two items, the second current", { { "Intro", "/music/01 Intro.mp3" }, { "Outro", "/music/02 Outro.mp3" } },
            1, "OMX v1.1\r\n 2 \r\n 1 \r\nIntro\r\n/music/01 Intro.mp3\r\nOutro\r\n/music/02 Outro.mp3\r\n" },
        { "empty text and data", { { "", "" } }, 0, "OMX v1.1\r\n 1 \r\n 0 \r\n\r\n\r\n" },
        { "line breaks become spaces", { { "two\r\nlines", "a\nb\rc" }, { "\r\r\n", "end\n" } }, 12,
            "OMX v1.1\r\n 2 \r\n 12 \r\ntwo lines\r\na b c\r\n  \r\nend \r\n" },
        { "UTF-8 as it is", { { "Ärger – 東京", "/音楽/東京.mp3" } }, -1,
            "OMX v1.1\r\n 1 \r\n-1 \r\n\xC3\x84rger \xE2\x80\x93 "
            "\xE6\x9D\xB1\xE4\xBA\xAC\r\n/\xE9\x9F\xB3\xE6\xA5\xBD/\xE6\x9D\xB1\xE4\xBA\xAC.mp3\r\n" },
    };
    for (const Case& c : cases) {
        ListItems list;
        for (const Pair& pair : c.items)
            list.AddItem(pair.text, pair.data);
        // The current index is written as it stands, even when it is outside the list, as 12 is
        // for two items.
        list.ListCurrent(c.current);
        EXPECT_EQ(playlistText(list), c.bytes) << c.name;
    }
}

TEST(PlaylistFile, RoundTripThroughAFile)
{
    const test::TempFolder temp;
    const auto file = temp.path() / "Dovide.Lumidor.omx";
    ListItems written;
    const std::vector<Pair> items = {
        { "Ärger im Café", "/home/jörg/Musik/Ärger im Café.ogg" },
        { "東京 🎵", "/home/me/音楽/東京 🎵.mp3" },
        { "", "http://radio.example/stream" },
        { "Plain", "/music/plain.mp3" },
    };
    for (const Pair& pair : items)
        written.AddItem(pair.text, pair.data);
    written.ListCurrent(1);
    ASSERT_TRUE(written.Serialize(file));
    // The file holds exactly the text that playlistText produces for the list.
    EXPECT_EQ(test::readText(file), playlistText(written));

    ListItems read;
    int highlights = 0;
    // Counts only the requests to highlight the current item that arrive while loading; the check
    // below expects exactly one.
    read.setRepaintHook([&](ListItems::Repaint what) { highlights += what == ListItems::Repaint::HighlightCurrent; });
    ASSERT_TRUE(read.Deserialize(file));
    EXPECT_EQ(pairs(read), items);
    // Loading sets the current item, the list index, the focus and the cursor together to the
    // stored index 1.
    EXPECT_EQ(read.ListCurrent(), 1);
    EXPECT_EQ(read.ListIndex(), 1);
    EXPECT_EQ(read.focusIndex(), 1);
    EXPECT_EQ(read.cursorIndex(), 1);
    EXPECT_EQ(highlights, 1);

    // Saving again replaces the file.
    read.RemoveItem(0);
    ASSERT_TRUE(read.Serialize(file));
    // The shorter list's text now fills the whole file, so saving replaces the content rather than
    // appending to it.
    EXPECT_EQ(test::readText(file), playlistText(read));
}

TEST(PlaylistFile, ReadingTable)
{
    // Every case reads into a list that already holds one item and has it current.
    struct Case {
        const char* name;
        std::string bytes;
        bool result;
        std::vector<std::string> texts;  // after the item already there
        std::int32_t current;
    };
    // Any of CR LF, LF or CR ends a line, even mixed within one file, and the last line needs no
    // end. The header must match exactly in letter case, trailing spaces and leading bytes.
    const Case cases[] = {
        { "CR LF lines", "OMX v1.1\r\n 2 \r\n 1 \r\nA\r\n/a\r\nB\r\n/b\r\n", true, { "A", "B" }, 1 },
        { "lone LF lines", "OMX v1.1\n 2 \n 1 \nA\n/a\nB\n/b\n", true, { "A", "B" }, 1 },
        { "lone CR lines", "OMX v1.1\r 1 \r-1 \rA\r/a\r", true, { "A" }, -1 },
        { "mixed line ends", "OMX v1.1\n 2 \r\n 0 \rA\n/a\r\nB\r/b", true, { "A", "B" }, 0 },
        { "no line end at the end", "OMX v1.1\r\n 1 \r\n 0 \r\nA\r\n/a", true, { "A" }, 0 },
        { "the current index is kept as stored", "OMX v1.1\r\n 0 \r\n 57 \r\n", true, {}, 57 },
        { "a negative count reads no item", "OMX v1.1\r\n-4 \r\n 0 \r\nA\r\n/a\r\n", true, {}, 0 },
        { "header in another letter case", "omx V1.1\r\n 1 \r\n 0 \r\nA\r\n/a\r\n", false, {}, 0 },
        { "header with a trailing space", "OMX v1.1 \r\n 1 \r\n 0 \r\nA\r\n/a\r\n", false, {}, 0 },
        { "header after a byte order mark", "\xEF\xBB\xBFOMX v1.1\r\n 0 \r\n 0 \r\n", false, {}, 0 },
        { "empty text", "", false, {}, 0 },
        { "header only", "OMX v1.1\r\n", false, {}, 0 },
        { "count not a number", "OMX v1.1\r\n two \r\n 0 \r\nA\r\n/a\r\n", false, {}, 0 },
        { "current not a number", "OMX v1.1\r\n 1 \r\n none \r\nA\r\n/a\r\n", false, {}, 0 },
        { "current line missing", "OMX v1.1\r\n 1 \r\n", false, {}, 0 },
        { "count beyond 32 bits", "OMX v1.1\r\n 99999999999 \r\n 0 \r\nA\r\n/a\r\n", false, {}, 0 },
        { "fewer pairs than the count", "OMX v1.1\r\n 3 \r\n 2 \r\nA\r\n/a\r\nB\r\n/b\r\n", false, { "A", "B" }, 0 },
        { "a huge count", "OMX v1.1\r\n 2147483647 \r\n 0 \r\nA\r\n/a\r\n", false, { "A" }, 0 },
        { "a text without its data", "OMX v1.1\r\n 2 \r\n 0 \r\nA\r\n/a\r\nB\r\n", false, { "A" }, 0 },
        { "binary junk", "\x00\xFF\xFE\r\n\x80\x81"s, false, {}, 0 },
        { "junk in items is kept as bytes", "OMX v1.1\r\n 1 \r\n 0 \r\n\xFF\x00\xC3\r\n\x01\r\n"s, true,
            { "\xFF\x00\xC3"s }, 0 },
    };
    for (const Case& c : cases) {
        ListItems list;
        list.AddItem("already there", "/old");
        list.ListCurrent(0);
        // appendPlaylistText adds to what the list already holds, so every expected list starts
        // with the existing item.
        EXPECT_EQ(appendPlaylistText(list, c.bytes), c.result) << c.name;
        std::vector<std::string> want = { "already there" };
        want.insert(want.end(), c.texts.begin(), c.texts.end());
        std::vector<std::string> got;
        for (const auto& item : list.items())
            got.emplace_back(item.text);
        EXPECT_EQ(got, want) << c.name;
        EXPECT_EQ(list.ListCurrent(), c.current) << c.name;
    }
}

TEST(PlaylistFile, SortedListTakesItemsInTextOrder)
{
    // A sorted list places the loaded items by their text instead of in file order.
    ListItems list(true);
    ASSERT_TRUE(appendPlaylistText(list, "OMX v1.1\r\n 3 \r\n 2 \r\nc\r\n/c\r\na\r\n/a\r\nb\r\n/b\r\n"));
    EXPECT_EQ(pairs(list), (std::vector<Pair> { { "a", "/a" }, { "b", "/b" }, { "c", "/c" } }));
    // The current index stays the stored number 2, which now falls on "c", not on "b", the item
    // that was third in the file.
    EXPECT_EQ(list.ListCurrent(), 2);
}

TEST(PlaylistFile, LoadedItemsOutliveTheirNeighboursAndEdits)
{
    ListItems list;
    ASSERT_TRUE(appendPlaylistText(list, "OMX v1.1\r\n 3 \r\n-1 \r\nc\r\n/c\r\na\r\n/a\r\nb\r\n/b\r\n"));
    list.ListData(1, std::string("/a, moved"));
    // The list starts as c, a, b. Removing index 0 leaves a, b, and removing index 1 then leaves
    // only a, with its edited data.
    list.RemoveItem(0);
    list.RemoveItem(1);
    // The new item is built from copies of the remaining item's text and data.
    list.AddItem(std::string(list.List(0)) + " again", std::string(list.ListData(0)));
    EXPECT_EQ(pairs(list), (std::vector<Pair> { { "a", "/a, moved" }, { "a again", "/a, moved" } }));
}

TEST(PlaylistFile, MissingFileLeavesTheListUnchanged)
{
    const test::TempFolder temp;
    ListItems list;
    list.AddItem("a", "/a");
    list.ListCurrent(0);
    EXPECT_FALSE(list.Deserialize(temp.path() / "missing.omx"));
    // A folder fails the same way a missing file does.
    EXPECT_FALSE(list.Deserialize(temp.path()));
    // Neither failed load adds items or changes the current index.
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.ListCurrent(), 0);
}

TEST(PlaylistFile, FailedSaveKeepsThePreviousPlaylist)
{
    const test::TempFolder temp;
    const auto file = temp.path() / "list.omx";
    const std::string previous = "OMX v1.1\r\n 0 \r\n-1 \r\n";
    test::writeText(file, previous);

    ListItems list;
    // Fifty items make the text far longer than the 100-byte limit set below.
    for (int k = 0; k < 50; ++k)
        list.AddItem("A title long enough to pass the limit", "/music/file.mp3");

    // A file size limit makes the write itself fail, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = list.Serialize(file);
    // The old limit is restored before anything is checked, so later tests can write files again.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);

    EXPECT_FALSE(saved);
    EXPECT_EQ(test::readText(file), previous);
    // Only the one file remains in the folder, with no second file left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);

    test::writeText(temp.path() / "plain-file", "x");
    // A path that passes through a plain file as if it were a folder cannot be saved.
    EXPECT_FALSE(list.Serialize(temp.path() / "plain-file" / "list.omx"));
}
