// The skin table's reading and conversions, and the cell's path helpers the
// drop and command-line rules stand on.
#include "SkinTable.h"
#include "TestSupport.h"
#include "mGeneral.h"
#include "mSkin.h"

#include <gtest/gtest.h>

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
