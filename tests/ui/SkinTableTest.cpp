// The skin table's reading and conversions, and the cell's path helpers the
// drop and command-line rules stand on.
#include "skin/SkinTable.h"
#include "TestSupport.h"
#include "common/mGeneral.h"
#include "skin/SkinTableText.h"
#include "skin/mSkin.h"

#include <QImage>

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace omx;

TEST(SkinTableTest, ReadsEntriesAndConvertsEachKindOrAnswersNothing)
{
    const SkinTable table = SkinTable::fromText(QStringLiteral("# a comment\t99\n"
                                                               "0\t2\r\n"
                                                               "107\t16761024\n"
                                                               "108\tFunky Blue\n"
                                                               "137\ttrue\n"
                                                               "138\tyes\n"
                                                               "139\t6x\n"
                                                               "168\tTrue\n"
                                                               "468\tFalse\n"),
        QStringLiteral(":/none"));
    EXPECT_EQ(table.skinCount(), 2);
    EXPECT_EQ(table.text(108), QStringLiteral("Funky Blue"));
    // 16761024 = 0x00FFC0C0: blue 255, green 192, red 192.
    EXPECT_EQ(table.colour(107), 0xC0C0FFu);
    EXPECT_EQ(table.flag(137), true);
    EXPECT_EQ(table.flag(138), std::nullopt);
    EXPECT_EQ(table.integer(139), std::nullopt);
    EXPECT_EQ(table.colour(108), std::nullopt);
    EXPECT_EQ(table.text(99), std::nullopt);
    EXPECT_EQ(table.picture(107), std::nullopt);
    // The menu is bold only for exactly "True".
    EXPECT_EQ(mSkin::menuFontWeight(table, 100), 700);
    EXPECT_EQ(mSkin::menuFontWeight(table, 400), 400);
    EXPECT_EQ(mSkin::menuFontWeight(table, 200), 400);
}

// The cell skips a malformed line and the art tool refuses the table for it;
// both read the table with SkinTableText, so both see the same lines as
// malformed, and the same entries in the others.
TEST(SkinTableTest, TheFirstMalformedLineIsNamedAndTheOthersAreRead)
{
    struct Case {
        const char* text;
        int malformedLine;
    };
    const Case cases[] = {
        { "# a\tcomment\n\n \t \n0\t2\r\n1\t100\n", 0 },
        { "0\t2\nno tab\n1\t100\n", 2 },
        { "0\t2\n1x\t5\n1\t100\n", 2 },
        { "\t5\n0\t2\n1\t100\n", 1 },
        // An id given twice keeps its later text.
        { "0\t2\n1\t5\n1\t100\n", 3 },
    };
    const std::map<int, QString> entries { { 0, QStringLiteral("2") }, { 1, QStringLiteral("100") } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SkinTableText parsed = SkinTableText::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(parsed.firstMalformedLine, c.malformedLine);
        EXPECT_EQ(parsed.entries, entries);
    }
}

// Two skins at 100 and 400; each picture a plain square of its own colour.
// Whichever skin is decoded ahead, and whether the asked picture is in it or
// not, every lookup answers what the file holds.
TEST(SkinTableTest, PicturesDecodedAheadAreTheFilesPictures)
{
    const test::TempFolder folder;
    const QString pictures = QString::fromStdString(folder.path().string());
    const std::map<int, QRgb> colours
        = { { 100, 0xFF102030 }, { 150, 0xFF405060 }, { 400, 0xFF708090 }, { 450, 0xFFA0B0C0 } };
    for (const auto& [id, colour] : colours) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(pictures + QStringLiteral("/%1.bmp").arg(id), "BMP"));
    }
    for (const int ahead : { 1, 2, 7 }) {
        SCOPED_TRACE(ahead);
        const SkinTable table = SkinTable::fromText(QStringLiteral("0\t2\n1\t100\n2\t400\n"), pictures);
        table.decodeAhead(ahead);
        table.decodeAhead(ahead);
        for (const auto& [id, colour] : colours) {
            const auto picture = table.picture(id);
            ASSERT_TRUE(picture.has_value()) << id;
            EXPECT_EQ(picture->size(), QSize(4, 4));
            EXPECT_EQ(picture->pixel(1, 1), colour) << id;
        }
        EXPECT_EQ(table.picture(101), std::nullopt);
    }
}

TEST(GeneralTest, PathsFilesAndNulCharacters)
{
    const test::TempFolder folder;
    const std::string file = (folder.path() / "a.mp3").string();
    test::writeText(file, "x");
    EXPECT_TRUE(mGeneral::PathExists(folder.withSlash()));
    EXPECT_TRUE(mGeneral::PathExists(file));
    EXPECT_FALSE(mGeneral::PathExists(file + "/"));
    EXPECT_FALSE(mGeneral::PathExists(""));
    EXPECT_TRUE(mGeneral::FileExists(file));
    EXPECT_FALSE(mGeneral::FileExists(folder.path().string()));
    EXPECT_FALSE(mGeneral::FileExists(file + ".missing"));
    EXPECT_EQ(mGeneral::TrimAtNul(std::string_view("ab\0cd", 5)), "ab");
    EXPECT_EQ(mGeneral::TrimAtNul("abc"), "abc");
}

}  // namespace
