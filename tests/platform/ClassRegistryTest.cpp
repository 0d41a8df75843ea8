/*
 * The class registry maps a progId to an absolute library path. parseClassTable and
 * formatClassTable turn a table with one tab-separated entry per line into ClassEntry lists and
 * back. registerClass, unregisterClass and registeredLibrary keep such a table in the file that
 * classRegistryFile() names, matching progIds without regard to case. The registration tests all
 * work on that one file. progIdOfFileName derives the progId that a plugin's file name carries.
 */
#include "ClassRegistry.h"
#include "Plugin.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace omx;

TEST(ClassRegistry, ParsesOnlyWellFormedLines)
{
    // Only the first and last lines hold a progId, a tab and an absolute path. A line without a
    // tab, a name with a blank, a relative path or an empty progId is dropped, and the last line
    // needs no line break.
    const std::string text = "Dovide.Sonell\t/opt/omx/Sonell/Dovide.Sonell.so\n"
                             "no tab here\n"
                             "Bad Name\t/x.so\n"
                             "Rel.Path\trelative/x.so\n"
                             "\t/no/progid.so\n"
                             "Cell.Marlet\t/opt/omx/Marlet/Cell.Marlet.so";
    const std::vector<ClassEntry> expected = {
        { "Dovide.Sonell", "/opt/omx/Sonell/Dovide.Sonell.so" },
        { "Cell.Marlet", "/opt/omx/Marlet/Cell.Marlet.so" },
    };
    EXPECT_EQ(parseClassTable(text), expected);
    // Formatting the parsed entries and parsing them again gives the same list, so the written
    // form reads back whole.
    EXPECT_EQ(parseClassTable(formatClassTable(expected)), expected);
}

TEST(ClassRegistry, RegistersLooksUpAndRemovesWithoutRegardToCase)
{
    EXPECT_EQ(registeredLibrary("Dovide.Sonell"), std::nullopt);
    ASSERT_TRUE(registerClass("Dovide.Sonell", "/a/Dovide.Sonell.so"));
    ASSERT_TRUE(registerClass("Cell.Marlet", "/a/Cell.Marlet.so"));
    // The upper-case spelling names the same class, so it replaces the first entry's path instead
    // of adding a third entry, and the file holds 2 entries.
    ASSERT_TRUE(registerClass("DOVIDE.SONELL", "/b/Dovide.Sonell.so"));
    EXPECT_EQ(registeredLibrary("dovide.sonell"), std::filesystem::path("/b/Dovide.Sonell.so"));
    EXPECT_EQ(parseClassTable(test::readText(*classRegistryFile())).size(), 2U);

    ASSERT_TRUE(unregisterClass("dovide.SONELL"));
    EXPECT_EQ(registeredLibrary("Dovide.Sonell"), std::nullopt);
    EXPECT_EQ(registeredLibrary("Cell.Marlet"), std::filesystem::path("/a/Cell.Marlet.so"));
    // Removing a progId that is not registered still answers true.
    EXPECT_TRUE(unregisterClass("Not.There"));
}

TEST(ClassRegistry, RefusesEntriesItCouldNotReadBack)
{
    // Each refused entry is one that parseClassTable would drop or, in the case of the line break,
    // split into two lines.
    EXPECT_FALSE(registerClass("", "/a.so"));
    EXPECT_FALSE(registerClass("Has Blank", "/a.so"));
    EXPECT_FALSE(registerClass("A.B", "relative.so"));
    EXPECT_FALSE(registerClass("A.B", "/line\nbreak.so"));
}

TEST(ClassRegistry, LeavesNoTemporaryFilesBehind)
{
    ASSERT_TRUE(registerClass("A.B", "/a.so"));
    ASSERT_TRUE(registerClass("C.D", "/c.so"));
    // Only the table and its lock file may stay in the folder; a leftover file of any other name
    // fails the check.
    for (const auto& entry : std::filesystem::directory_iterator(classRegistryFile()->parent_path()))
        EXPECT_TRUE(entry.path().filename() == "classes" || entry.path().filename() == "classes.lock") << entry.path();
}

// Every start registers every cell again; that must not rewrite the file.
TEST(ClassRegistry, RewritesTheFileOnlyWhenAnEntryChanges)
{
    // A file's inode number and its modification time in nanoseconds identify one version of it;
    // replacing or rewriting the file changes one of them. For example, tv_sec 2 with tv_nsec 5
    // gives 2000000005.
    const auto identity = [] {
        struct stat info { };
        EXPECT_EQ(::stat(classRegistryFile()->c_str(), &info), 0);
        return std::pair(info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec);
    };
    ASSERT_TRUE(registerClass("Dovide.Sonell", "/a/Dovide.Sonell.so"));
    ASSERT_TRUE(registerClass("Cell.Marlet", "/a/Cell.Marlet.so"));
    const auto before = identity();
    ASSERT_TRUE(registerClass("Dovide.Sonell", "/a/Dovide.Sonell.so"));
    EXPECT_EQ(identity(), before) << "the same entry again leaves the file alone";

    ASSERT_TRUE(registerClass("Dovide.Sonell", "/b/Dovide.Sonell.so"));
    EXPECT_NE(identity(), before) << "a new library path is written";
    EXPECT_EQ(registeredLibrary("Dovide.Sonell"), std::filesystem::path("/b/Dovide.Sonell.so"));
}

// The progId is the file name, with directories left out, up to its second dot: "a.b.c.so" gives
// "a.b". A name with fewer than two dots, such as "x.y", gives an empty progId, and dots in folder
// names do not count.
TEST(PluginFileName, CarriesTheProgIdBeforeTheSecondDot)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Dovide.Lumidor.so", "Dovide.Lumidor" },
        { "/opt/omx/Marlet/Cell.Marlet.so", "Cell.Marlet" },
        { "a.b.c.so", "a.b" },
        { "libomxruntime.so", "" },
        { "x.y", "" },
        { "/dir.with.dots/plain", "" },
    };
    for (const auto& [name, progId] : cases)
        EXPECT_EQ(progIdOfFileName(name), progId) << name;
}
