/*
 * The profile functions read and write INI-style text. findProfileValue looks a key up in a
 * section, profileResult cuts and trims what a read returns, and setProfileValue returns the
 * edited text, or nothing when the entry cannot be stored. readProfileString and
 * writeProfileString do the same work on a file. ReadSetting and WriteSetting keep keys in the
 * [Memory] section of Dovide.Lumidor.ini, in the folder that userInterfaceFilesFolder picks, and
 * the conversion functions turn stored text into integers and booleans and back.
 */
#include "Profile.h"
#include "Settings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace omx;
using namespace std::string_literals;

namespace {

// Points an environment variable elsewhere for one test.
class ScopedEnvironment {
public:
    // Any old value is saved before the change, and the destructor puts it back; a variable that
    // did not exist before is removed again.
    ScopedEnvironment(const char* name, const std::string& value)
        : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // Copying is forbidden, since two copies would both restore the variable.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* m_name;
    std::optional<std::string> m_old;
};

// A folder that cannot exist, whatever the user's rights: its parent is a
// regular file.
std::filesystem::path folderUnderAFile(const test::TempFolder& temp)
{
    // The file is rewritten on each call, so calling this again in the same folder gives the same
    // path. Creating anything below it fails, because its parent is not a folder.
    test::writeText(temp.path() / "plain-file", "x");
    return temp.path() / "plain-file" / "folder";
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Sorting makes the list comparable whatever order the directory yields.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(ProfileRead, FindsKeysAsTheProfileFunctionsDo)
{
    struct Case {
        std::string text;
        const char* section;
        const char* key;
        const char* expected;  // nullptr: the default
    };
    // Sections and keys match without regard to case and to the blanks around them. Only lines
    // under the first section of that name count, lines without an equals sign or starting with a
    // semicolon are skipped, and the first of duplicate keys wins. A value keeps everything after
    // the first equals sign and stops at a NUL. One matching pair of quotes is removed, while a
    // lone or mismatched quote stays.
    const Case cases[] = {
        { "[Memory]\nSkin=2\n", "Memory", "Skin", "2" },
        { "[Memory]\nSkin=2\n", "mEMORY", "SKIN", "2" },
        { "  [ Memory ]  \n \t Skin \t= \t2 \t\n", "Memory", "Skin", "2" },
        { "[Memory]\nSkin=2\n", "Other", "Skin", nullptr },
        { "[Memory]\nSkin=2\n", "Memory", "X", nullptr },
        { "", "Memory", "Skin", nullptr },
        { "Skin=2\n[Memory]\n", "Memory", "Skin", nullptr },
        { "[Memory]\nSkin=1\nskin=2\n", "Memory", "Skin", "1" },
        { "[Memory]\nX=1\n[Memory]\nSkin=2\n", "Memory", "Skin", nullptr },
        { "[Other]\nSkin=1\n[Memory]\nSkin=2\n", "Memory", "Skin", "2" },
        { "[Memory]\nSkin\nSkin=3\n", "Memory", "Skin", "3" },
        { "[Memory]\nSkin\n", "Memory", "Skin", nullptr },
        { "[Memory]\n;Skin=1\n  ; Skin=2\n", "Memory", "Skin", nullptr },
        { "[Memory]\n;Skin=1\n", "Memory", ";Skin", nullptr },
        { "[Memory]\nLastDir=a=b\n", "Memory", "LastDir", "a=b" },
        { "[Memory]\nSkin=\n", "Memory", "Skin", "" },
        { "[Memory]\nk=\"  x  \"\n", "Memory", "k", "  x" },
        { "[Memory]\nk='y'\n", "Memory", "k", "y" },
        { "[Memory]\nk=\"y'\n", "Memory", "k", "\"y'" },
        { "[Memory]\nk=\"\n", "Memory", "k", "\"" },
        { "[Memory]\r\nSkin=4\r\nX=5\r\n", "Memory", "Skin", "4" },
        { "[Memory]\r\nSkin=4", "Memory", "Skin", "4" },
        { "\xEF\xBB\xBF[Memory]\nSkin=6\n", "Memory", "Skin", "6" },
        { "[Memory] ; the user interface\nSkin=7\n", "Memory", "Skin", "7" },
        { "[Memory\nSkin=8\n", "Memory", "Skin", nullptr },
        { "[Memory]\nk=ab\0cd\n"s, "Memory", "k", "ab" },
        { "[Memory]\nLastDir=/home/me/Música/\n", "memory", "lastdir", "/home/me/Música/" },
    };
    for (const Case& c : cases) {
        const auto found = findProfileValue(c.text, c.section, c.key);
        // The default goes through profileResult too, as a file read treats it, so each case
        // compares cut and trimmed text: "  x  " in quotes becomes "  x".
        const std::string result = profileResult(found ? *found : "default");
        EXPECT_EQ(result, c.expected ? c.expected : "default") << c.text;
    }
}

TEST(ProfileRead, CutsAfter254CharactersAndDropsTrailingBlanks)
{
    const std::string accented = "é";
    std::string manyAccents;
    for (int i = 0; i < 300; ++i)
        manyAccents += accented;
    struct Case {
        std::string value;
        std::string expected;
    };
    // The cut counts characters, not bytes: 300 accented letters keep 254 of them, which is 254
    // times the letter's byte size. A blank that becomes the 254th character goes with the
    // trailing blanks, leaving 253. The four-byte value stays whole, and each lone high byte
    // counts as one character.
    const Case cases[] = {
        { std::string(300, 'a'), std::string(254, 'a') },
        { std::string(254, 'a'), std::string(254, 'a') },
        { manyAccents, manyAccents.substr(0, 254 * accented.size()) },
        { std::string(253, 'a') + " b", std::string(253, 'a') },
        { "x \t ", "x" },
        { "\xF0\x9F\x8E\xB5", "\xF0\x9F\x8E\xB5" },
        { std::string(300, '\x80'), std::string(254, '\x80') },
    };
    for (const Case& c : cases)
        EXPECT_EQ(profileResult(c.value), c.expected) << c.value.size();

    const test::TempFolder temp;
    const auto file = temp.path() / "cut.ini";
    // A value read back from the file and a default alike come out cut to 254 characters, and the
    // default's two trailing blanks are dropped.
    ASSERT_TRUE(writeProfileString(file, "Memory", "LastDir", std::string(300, 'd')));
    EXPECT_EQ(readProfileString(file, "Memory", "LastDir", ""), std::string(254, 'd'));
    EXPECT_EQ(readProfileString(file, "Memory", "Missing", std::string(300, 'e') + "  "), std::string(254, 'e'));
}

TEST(ProfileWrite, ChangesOnlyTheKeyAndKeepsEveryOtherByte)
{
    struct Case {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // An edit replaces only the value of the first matching key in the first matching section and
    // drops the blanks after the old value. A new key goes after the section's last non-blank
    // line, and a new section goes after one blank line. New lines take the file's own line
    // ending. Values with blanks at either end, or already in quotes, get an extra pair of quotes
    // so they read back unchanged.
    const Case cases[] = {
        { "replace in place, keeping the file's spelling", "[Memory]\nSkin=1\nX=5\n", "MEMORY", "skin", "2",
            "[Memory]\nSkin=2\nX=5\n" },
        { "replace keeps what stands before the value", "  Skin = 1 \n[Memory]\n  Skin = 1  \n", "Memory", "Skin", "2",
            "  Skin = 1 \n[Memory]\n  Skin = 2\n" },
        { "replace the first of duplicates", "[Memory]\nk=1\nk=2\n", "Memory", "k", "9", "[Memory]\nk=9\nk=2\n" },
        { "write to the first of duplicate sections", "[Memory]\na=1\n[Memory]\nk=2\n", "Memory", "k", "9",
            "[Memory]\na=1\nk=9\n[Memory]\nk=2\n" },
        { "append after the section's last non-blank line", "; top\n[Memory]\nSkin=1\n; note\n\n[Other]\nA=1\n",
            "Memory", "X", "3", "; top\n[Memory]\nSkin=1\n; note\nX=3\n\n[Other]\nA=1\n" },
        { "append to a section that ends the file without a line break", "[Memory]", "Memory", "X", "3",
            "[Memory]\nX=3\n" },
        { "append after a CR that ends the file", "[Memory]\nSkin=1\r", "Memory", "X", "3",
            "[Memory]\nSkin=1\r\nX=3\n" },
        { "new section", "[Other]\nA=1\n", "Memory", "X", "3", "[Other]\nA=1\n\n[Memory]\nX=3\n" },
        { "new section after a last line without a break", "[Other]\nA=1", "Memory", "X", "3",
            "[Other]\nA=1\n\n[Memory]\nX=3\n" },
        { "new section after a blank line", "[Other]\nA=1\n\n", "Memory", "X", "3", "[Other]\nA=1\n\n[Memory]\nX=3\n" },
        { "new file", "", "Memory", "Skin", "1", "[Memory]\nSkin=1\n" },
        { "CR LF: replace", "[Memory]\r\nSkin=1\r\nX=5\r\n", "Memory", "Skin", "2", "[Memory]\r\nSkin=2\r\nX=5\r\n" },
        { "CR LF: append", "[Memory]\r\nSkin=1\r\n", "Memory", "X", "3", "[Memory]\r\nSkin=1\r\nX=3\r\n" },
        { "CR LF: new section", "[Other]\r\nA=1\r\n", "Memory", "X", "3", "[Other]\r\nA=1\r\n\r\n[Memory]\r\nX=3\r\n" },
        { "odd lines stay", "\xEF\xBB\xBF; hand-made\n\tjunk line\n[Memory]\n[bad\n=\n", "Memory", "Skin", "1",
            "\xEF\xBB\xBF; hand-made\n\tjunk line\n[Memory]\n[bad\n=\nSkin=1\n" },
        { "values that would read back altered are quoted", "[Memory]\n", "Memory", "k", " padded ",
            "[Memory]\nk=\" padded \"\n" },
        { "a value already in quotes keeps them", "[Memory]\n", "Memory", "k", "\"q\"", "[Memory]\nk=\"\"q\"\"\n" },
        { "inner quotes and blanks are plain", "[Memory]\n", "Memory", "k", "a \"b\" c", "[Memory]\nk=a \"b\" c\n" },
    };
    for (const Case& c : cases) {
        const auto after = setProfileValue(c.before, c.section, c.key, c.value);
        ASSERT_TRUE(after) << c.what;
        EXPECT_EQ(*after, c.after) << c.what;
        // The edited text must give back exactly the value written, so the quoting is checked by
        // reading and not only by comparing text.
        EXPECT_EQ(findProfileValue(*after, c.section, c.key), c.value) << c.what;
    }
}

TEST(ProfileWrite, RefusesWhatCannotBeStoredOnOneLine)
{
    struct Case {
        std::string section;
        std::string key;
        std::string value;
    };
    // Refused are: a section that is empty, starts with a blank, or holds a closing bracket or
    // line break; a key that is empty, ends in a blank, holds an equals sign or CR, or starts with
    // an opening bracket or semicolon; and a value with CR, LF or NUL.
    const Case cases[] = {
        { "", "k", "v" },
        { " Memory", "k", "v" },
        { "Mem]ory", "k", "v" },
        { "Mem\nory", "k", "v" },
        { "Memory", "", "v" },
        { "Memory", "k ", "v" },
        { "Memory", "a=b", "v" },
        { "Memory", "[k", "v" },
        { "Memory", ";k", "v" },
        { "Memory", "k\r", "v" },
        { "Memory", "k", "a\nSkin=5" },
        { "Memory", "k", "a\rb" },
        { "Memory", "k", "a\0b"s },
    };
    const std::string before = "[Memory]\nk=old\n";
    for (const Case& c : cases)
        EXPECT_EQ(setProfileValue(before, c.section, c.key, c.value), std::nullopt) << c.section << "|" << c.key;

    const test::TempFolder temp;
    const auto file = temp.path() / "refused.ini";
    test::writeText(file, before);
    // A refused write returns false and leaves the file byte for byte as it was.
    EXPECT_FALSE(writeProfileString(file, "Memory", "k", "a\nSkin=5"));
    EXPECT_EQ(test::readText(file), before);
}

TEST(ProfileFile, ReadsDefaultsWithoutAFileAndCreatesItOnWrite)
{
    const test::TempFolder temp;
    const auto file = temp.path() / "new.ini";
    EXPECT_EQ(readProfileString(file, "Memory", "Skin", "1"), "1");
    ASSERT_TRUE(writeProfileString(file, "Memory", "Skin", "3"));
    ASSERT_TRUE(writeProfileString(file, "Memory", "X", "-12"));
    // The third write changes the existing key and keeps the file's own spelling of both section
    // and key.
    ASSERT_TRUE(writeProfileString(file, "memory", "SKIN", "4"));
    EXPECT_EQ(test::readText(file), "[Memory]\nSkin=4\nX=-12\n");
    EXPECT_EQ(readProfileString(file, "Memory", "skin", "1"), "4");
    // No temporary file is left beside it.
    EXPECT_EQ(folderEntries(temp.path()), std::vector<std::string> { "new.ini" });
}

TEST(ProfileFile, AFailedWriteLeavesTheOldFileAndReturnsFalse)
{
    const test::TempFolder temp;
    const std::string before = "[Memory]\r\nSkin=2\r\n";
    // The temporary file's name, 7 characters longer, is more than a file
    // name may hold, so the write fails even for root.
    const auto longName = temp.path() / (std::string(248, 'n') + ".ini");
    test::writeText(longName, before);
    // 248 n plus ".ini" make 252 characters, and 7 more make 259, which is over the 255 bytes a
    // name may hold on common Linux file systems.
    EXPECT_FALSE(writeProfileString(longName, "Memory", "Skin", "3"));
    EXPECT_EQ(test::readText(longName), before);
    EXPECT_EQ(readProfileString(longName, "Memory", "Skin", "1"), "2");

    const auto folderInTheWay = temp.path() / "folder.ini";
    std::filesystem::create_directory(folderInTheWay);
    // A folder at the file's path makes the write fail, and it stays a folder.
    EXPECT_FALSE(writeProfileString(folderInTheWay, "Memory", "Skin", "3"));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));

    EXPECT_FALSE(writeProfileString(folderUnderAFile(temp) / "x.ini", "Memory", "Skin", "3"));
    // After the failures, only the files the test made itself remain.
    EXPECT_EQ(folderEntries(temp.path()),
        (std::vector<std::string> { "folder.ini", std::string(248, 'n') + ".ini", "plain-file" }));
}

TEST(ProfileFile, WritesThroughALinkToTheFileItNames)
{
    const test::TempFolder temp;
    const auto target = temp.path() / "real.ini";
    const auto link = temp.path() / "link.ini";
    test::writeText(target, "[Memory]\nSkin=1\n");
    std::filesystem::create_symlink(target, link);
    // The write goes to the link's target and leaves the link in place, rather than putting a file
    // where the link was.
    ASSERT_TRUE(writeProfileString(link, "Memory", "Skin", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::readText(target), "[Memory]\nSkin=2\n");
}

TEST(SettingConversion, ReadsIntegersAndBooleansLikeTheUserInterface)
{
    // Integers may have blanks around them, a sign and leading zeros, and must fit in an int.
    // Anything else gives nothing: hex, decimals, a doubled sign or trailing letters.
    const std::pair<const char*, std::optional<int>> integers[] = {
        { "80", 80 },
        { "-12", -12 },
        { "+7", 7 },
        { " 7 ", 7 },
        { "\t7", 7 },
        { "007", 7 },
        { "2147483647", 2147483647 },
        { "-2147483648", -2147483647 - 1 },
        { "2147483648", std::nullopt },
        { "99999999999999999999999", std::nullopt },
        { "12abc", std::nullopt },
        { "", std::nullopt },
        { " ", std::nullopt },
        { "abc", std::nullopt },
        { "1.5", std::nullopt },
        { "--1", std::nullopt },
        { "+-1", std::nullopt },
        { "- 1", std::nullopt },
        { "0x10", std::nullopt },
        { "True", std::nullopt },
    };
    for (const auto& [text, expected] : integers)
        EXPECT_EQ(settingToInteger(text), expected) << '"' << text << '"';

    // True and False are read in any case, with blanks around them allowed. Other text must be a
    // number, with or without decimals, and is true unless it is zero, even when it is too large
    // for an int. Words such as yes or no give nothing.
    const std::pair<const char*, std::optional<bool>> booleans[] = {
        { "True", true },
        { "true", true },
        { "TRUE", true },
        { " tRuE ", true },
        { "False", false },
        { "fALSE", false },
        { "1", true },
        { "-1", true },
        { "2", true },
        { "0", false },
        { "-0", false },
        { "0.0", false },
        { "0.5", true },
        { "99999999999999999999999", true },
        { "yes", std::nullopt },
        { "no", std::nullopt },
        { "", std::nullopt },
        { "Truex", std::nullopt },
        { "1a", std::nullopt },
        { ".", std::nullopt },
        { "-", std::nullopt },
    };
    for (const auto& [text, expected] : booleans)
        EXPECT_EQ(settingToBoolean(text), expected) << '"' << text << '"';

    EXPECT_EQ(integerToSetting(80), "80");
    EXPECT_EQ(integerToSetting(-12), "-12");
    EXPECT_EQ(booleanToSetting(true), "True");
    EXPECT_EQ(booleanToSetting(false), "False");
    // Writing a value and reading it back keeps every value, the smallest int included.
    for (int value : { 0, 1, -1, 100, -2147483647 - 1 })
        EXPECT_EQ(settingToInteger(integerToSetting(value)), value);
    for (bool value : { true, false })
        EXPECT_EQ(settingToBoolean(booleanToSetting(value)), value);
}

// A writable plugin folder is used as it is. Otherwise, even for an empty path or a path to a
// file, the Ombrix folder under XDG_CONFIG_HOME is used and created on first need.
TEST(SettingsFolder, IsThePluginFolderWhenWritableElseTheUsersConfigFolder)
{
    const test::TempFolder plugin;
    EXPECT_EQ(userInterfaceFilesFolder(plugin.path()), plugin.path());

    const test::TempFolder temp;
    const auto config = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Ombrix";
    ASSERT_FALSE(std::filesystem::exists(config));
    EXPECT_EQ(userInterfaceFilesFolder(folderUnderAFile(temp)), config);
    EXPECT_TRUE(std::filesystem::is_directory(config));
    EXPECT_EQ(userInterfaceFilesFolder(""), config);
    EXPECT_EQ(userInterfaceFilesFolder(temp.path() / "plain-file"), config);

    // A setting written through an unusable plugin folder lands in the config folder and stays
    // separate from the plugin folder's own file.
    ASSERT_TRUE(WriteSetting(folderUnderAFile(temp), "Skin", "2"));
    EXPECT_EQ(test::readText(config / "Dovide.Lumidor.ini"), "[Memory]\nSkin=2\n");
    EXPECT_EQ(ReadSetting(folderUnderAFile(temp), "Skin", "1"), "2");
    ASSERT_TRUE(WriteSetting(plugin.path(), "Skin", "3"));
    EXPECT_EQ(test::readText(plugin.path() / "Dovide.Lumidor.ini"), "[Memory]\nSkin=3\n");
    EXPECT_EQ(test::readText(config / "Dovide.Lumidor.ini"), "[Memory]\nSkin=2\n");
}

TEST(SettingsFolder, WithNowhereToWriteTheProgramWorksWithDefaults)
{
    const test::TempFolder temp;
    // Pointing XDG_CONFIG_HOME below a file leaves nowhere to write. There is then no folder,
    // writes fail, and reads give the default, cut to 254 characters and without its trailing
    // blank.
    const ScopedEnvironment config("XDG_CONFIG_HOME", folderUnderAFile(temp).string());
    EXPECT_EQ(userInterfaceFilesFolder(folderUnderAFile(temp)), std::nullopt);
    EXPECT_FALSE(WriteSetting(folderUnderAFile(temp), "MusicVolume", "50"));
    EXPECT_EQ(ReadSetting(folderUnderAFile(temp), "MusicVolume", "80"), "80");
    EXPECT_EQ(ReadSetting(folderUnderAFile(temp), "LastDir", std::string(300, 'd') + " "), std::string(254, 'd'));
}

TEST(Settings, FirstStartWritesTheKeysInTheOrderGiven)
{
    const test::TempFolder plugin;
    // Reads before any write give the defaults.
    EXPECT_EQ(ReadSetting(plugin.path(), "Skin", "1"), "1");
    EXPECT_EQ(ReadSetting(plugin.path(), "RecurseSubdirs", "True"), "True");
    const std::pair<const char*, const char*> firstStart[] = {
        { "Skin", "1" },
        { "MusicVolume", "80" },
        { "Effect_Tempo", "50" },
        { "Effect_Pitch", "20" },
        { "Effect_Echo", "0" },
        { "Effect_Reverb", "0" },
        { "Effect_Bass", "15" },
        { "Effect_Mid", "15" },
        { "Effect_Treble", "15" },
    };
    std::string expected = "[Memory]\n";
    for (const auto& [key, value] : firstStart) {
        ASSERT_TRUE(WriteSetting(plugin.path(), key, value));
        expected += std::string(key) + "=" + value + "\n";
    }
    // Each new key is appended after the last one, so the file lists the keys in the order
    // written, under one [Memory] header, with no other file beside it.
    EXPECT_EQ(test::readText(plugin.path() / "Dovide.Lumidor.ini"), expected);
    EXPECT_EQ(folderEntries(plugin.path()), std::vector<std::string> { "Dovide.Lumidor.ini" });
}

TEST(Settings, ZoomIsOneToThreeAndAnythingElseLeavesTheScreensScale)
{
    const test::TempFolder plugin;
    // Without a stored Zoom there is no zoom.
    EXPECT_EQ(ReadZoomSetting(plugin.path()), std::nullopt);
    const std::pair<const char*, std::optional<int>> cases[] = {
        { "1", 1 },
        { "2", 2 },
        { " 3 ", 3 },
        { "0", std::nullopt },
        { "4", std::nullopt },
        { "-2", std::nullopt },
        { "2.5", std::nullopt },
        { "big", std::nullopt },
        { "", std::nullopt },
    };
    // Only 1, 2 or 3, blanks allowed, counts as a zoom. 0, 4, negatives, decimals, words and empty
    // text give nothing.
    for (const auto& [stored, expected] : cases) {
        ASSERT_TRUE(WriteSetting(plugin.path(), "Zoom", stored)) << stored;
        EXPECT_EQ(ReadZoomSetting(plugin.path()), expected) << '"' << stored << '"';
    }
}

TEST(Settings, RoundTripsTextsThroughTheFile)
{
    const test::TempFolder plugin;
    const std::string longDir = "/" + std::string(300, 'x') + "/";
    // Non-ASCII text comes back as written. Trailing blanks are dropped on reading, leading blanks
    // and quotes are kept, and a 302-character path comes back as its first 254 characters.
    const std::pair<std::string, std::string> cases[] = {
        { "/home/me/Música/Ελληνικά/音楽/", "/home/me/Música/Ελληνικά/音楽/" },
        { "Жёлтый 🎵 trail  ", "Жёлтый 🎵 trail" },
        { "  leading blanks", "  leading blanks" },
        { "\"quoted\"", "\"quoted\"" },
        { "", "" },
        { longDir, longDir.substr(0, 254) },
    };
    for (const auto& [value, expected] : cases) {
        ASSERT_TRUE(WriteSetting(plugin.path(), "LastDir", value)) << value;
        EXPECT_EQ(ReadSetting(plugin.path(), "lastdir", "unused"), expected) << value;
    }
    // Booleans stored in lower case or as words the conversion does not know.
    ASSERT_TRUE(WriteSetting(plugin.path(), "TopMost", "true"));
    EXPECT_EQ(settingToBoolean(ReadSetting(plugin.path(), "TopMost", "False")), true);
    ASSERT_TRUE(WriteSetting(plugin.path(), "TopMost", "yes"));
    // Text the conversion does not know gives nothing, so the caller must pick its own fallback.
    EXPECT_EQ(settingToBoolean(ReadSetting(plugin.path(), "TopMost", "False")), std::nullopt);
}
