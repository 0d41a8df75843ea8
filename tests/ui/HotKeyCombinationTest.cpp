// Hot-key combinations as a user writes them in the settings file: the
// names read in any letter case and order, the text written back, and
// anything that is not exactly one key with modifiers refused.
#include "desktop/HotKeyCombination.h"

#include <gtest/gtest.h>

namespace {

using namespace omx;

constexpr std::int32_t kAlt = 1;
constexpr std::int32_t kCtrl = 2;
constexpr std::int32_t kShift = 4;
constexpr std::int32_t kSuper = 8;

TEST(HotKeyCombinationTest, ReadsWhatUsersWriteAndWritesOneSpelling)
{
    struct Row {
        const char* text;
        HotKeyCombination combination;
        const char* written;
    };
    const Row rows[] = {
        { "Ctrl+Alt+PgDown", { kCtrl | kAlt, 34 }, "Ctrl+Alt+PgDown" },
        { "alt + ctrl + page down", { kCtrl | kAlt, 34 }, "Ctrl+Alt+PgDown" },
        { "Control+Alt+PageUp", { kCtrl | kAlt, 33 }, "Ctrl+Alt+PgUp" },
        { "Super+Shift+f9", { kSuper | kShift, 120 }, "Shift+Super+F9" },
        { "Win+F24", { kSuper, 135 }, "Super+F24" },
        { "Ctrl+Shift+n", { kCtrl | kShift, 'N' }, "Ctrl+Shift+N" },
        { "Alt+7", { kAlt, '7' }, "Alt+7" },
        { "Meta+Delete", { kSuper, 46 }, "Super+Del" },
        { "Ctrl+Alt+Left", { kCtrl | kAlt, 37 }, "Ctrl+Alt+Left" },
        { "Ctrl+Ins", { kCtrl, 45 }, "Ctrl+Insert" },
        { "F12", { 0, 123 }, "F12" },
    };
    for (const Row& row : rows) {
        const auto read = parseHotKeyCombination(QString::fromLatin1(row.text));
        ASSERT_TRUE(read.has_value()) << row.text;
        EXPECT_EQ(*read, row.combination) << row.text;
        EXPECT_EQ(hotKeyCombinationText(*read).toStdString(), row.written) << row.text;
    }
}

TEST(HotKeyCombinationTest, RefusesWhatNamesNoSingleKey)
{
    for (const char* text : { "", "Ctrl+Alt", "Ctrl+A+B", "Ctrl++", "Ctrl+Alt+F0", "Ctrl+F25", "Ctrl+F09", "Hyper+A",
             "Ctrl+é", "Ctrl+Alt+PgDown+", "Ctrl+Alt+Page_Down" })
        EXPECT_FALSE(parseHotKeyCombination(QString::fromUtf8(text)).has_value()) << text;
}

}  // namespace
