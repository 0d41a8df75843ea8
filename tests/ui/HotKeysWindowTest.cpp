// The player's ten Ctrl+Alt keys on the test X server, pressed with XTEST
// while the window does not have the focus: each runs its playback, step,
// volume or exit action, with Num Lock off and on; the settings file
// chooses other combinations, and one another program holds is named.
#include "Impulses.h"
#include "OtherXClient.h"
#include "UiFixture.h"
#include "Xdotool.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <optional>

namespace {

using namespace omx;
using omx::test::UiFixture;

struct KeyCase {
    const char* name;
    int volume;  // before the key
    bool playing;  // b plays before the key
    const char* keys;  // xdotool's names
    const char* caption;  // "-" for the caption at rest, "" for the shut-down player
    // Pause, stop, seek and volume impulses, "<uMsg> <wParam>", after the key.
    std::vector<std::string> impulses;
};

// A failing row is named by its name.
void PrintTo(const KeyCase& row, std::ostream* out)
{
    *out << row.name;
}

class HotKeysWindowTest : public UiFixture, public testing::WithParamInterface<std::tuple<bool, KeyCase>> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    }
    void TearDown() override
    {
        if (m_numLock)
            test::xdotool({ QStringLiteral("key"), QStringLiteral("Num_Lock") });
        if (m_serverOptions) {
            test::runProgram("/usr/bin/setxkbmap", { QStringLiteral("-option") });
            if (!m_serverOptions->isEmpty())
                test::runProgram("/usr/bin/setxkbmap", { QStringLiteral("-option"), *m_serverOptions });
        }
    }
    // The X server takes Ctrl+Alt+F1 ... F12 for itself (switching to a
    // text console) before any client sees them; its options without
    // those keys hand F12 on to the grab, as a desktop without consoles
    // does.
    void withoutServerKeys()
    {
        const std::string query = test::runProgram("/usr/bin/setxkbmap", { QStringLiteral("-query") }).out;
        const auto options = query.find("options:");
        m_serverOptions = options == std::string::npos
            ? QString()
            : QString::fromStdString(query.substr(options + 8, query.find('\n', options) - options - 8)).trimmed();
        ASSERT_EQ(test::runProgram("/usr/bin/setxkbmap", { QStringLiteral("-option"), QStringLiteral("srvrkeys:none") })
                      .exitCode,
            0);
    }

    bool m_numLock = false;
    std::optional<QString> m_serverOptions;
};

TEST_P(HotKeysWindowTest, TheKeyRunsItsAction)
{
    const auto& [numLock, c] = GetParam();
    writeSettings("MusicVolume=" + std::to_string(c.volume) + "\n");
    storeThreeItemPlaylist();
    start();
    open();
    if (c.playing) {
        QTest::keyClick(control("lstPlaylist"), 'X');
        ASSERT_EQ(caption(), "b");
    }
    if (numLock) {
        test::xdotool({ QStringLiteral("key"), QStringLiteral("Num_Lock") });
        m_numLock = true;
    }
    clearAudioLog();
    // The marker (volume down) comes after the key; once its impulse is
    // there, everything the key did is there as well.
    int volume = c.volume;
    for (const std::string& line : c.impulses) {
        if (line.starts_with("29 "))
            volume = std::stoi(line.substr(3));
    }
    const std::string marker = "29 " + std::to_string(volume - 5);
    const QStringList keys = QString::fromLatin1(c.keys).split(QLatin1Char(' '));
    if (*c.caption == '\0') {
        withoutServerKeys();
        test::xdotool(QStringList { QStringLiteral("key") } + keys);
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_shutDown; }, 30000));
        return;
    }
    test::xdotool(QStringList { QStringLiteral("key") } + keys + QStringList { QStringLiteral("ctrl+alt+Down") });
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !transportImpulses().empty() && transportImpulses().back() == marker; }, 30000));
    std::vector<std::string> expected = c.impulses;
    expected.push_back(marker);
    EXPECT_EQ(transportImpulses(), expected);
    EXPECT_EQ(caption(), c.caption);
}

const KeyCase kKeys[] = {
    { "Play", 50, false, "ctrl+alt+Insert", "b", {} },
    { "Next", 50, true, "ctrl+alt+Next", "c", {} },
    { "Prev", 50, true, "ctrl+alt+Prior", "a", {} },
    { "Stop", 50, true, "ctrl+alt+End", "-", { "28 0" } },
    { "Pause", 50, true, "ctrl+alt+Home", "b", { "27 False" } },
    // The position (0 s) moves 3 s back, kept at 0, or forward, paused
    // around the move.
    { "StepBack", 50, true, "ctrl+alt+Left", "b", { "27 True", "30 0", "27 False" } },
    { "StepForw", 50, true, "ctrl+alt+Right", "b", { "27 True", "30 3", "27 False" } },
    { "StepWhileNothingPlays", 50, false, "ctrl+alt+Right ctrl+alt+Left", "-", {} },
    { "VolUp", 50, false, "ctrl+alt+Up", "-", { "29 55" } },
    { "VolUpAt100", 100, false, "ctrl+alt+Up", "-", { "29 100" } },
    { "VolDown", 50, false, "ctrl+alt+Down", "-", { "29 45" } },
    { "Exit", 50, false, "ctrl+alt+F12", "", {} },
};

INSTANTIATE_TEST_SUITE_P(Keys, HotKeysWindowTest, testing::Combine(testing::Bool(), testing::ValuesIn(kKeys)),
    [](const testing::TestParamInfo<std::tuple<bool, KeyCase>>& row) {
        return std::string(std::get<1>(row.param).name) + (std::get<0>(row.param) ? "WithNumLock" : "");
    });

class HotKeySettingsTest : public UiFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    }
    std::string scrollTitle() const { return control("picScrollText")->accessibleName().toStdString(); }
    // Presses the keys, then the marker (volume down, left as it is), and
    // gives the caption once the marker's impulse is there.
    std::string captionAfter(const QString& keys)
    {
        clearAudioLog();
        test::xdotool({ QStringLiteral("key"), keys, QStringLiteral("ctrl+alt+Down") });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !transportImpulses().empty() && transportImpulses().back().starts_with("29 "); }, 30000));
        return caption();
    }
};

// A combination set in the settings file replaces the default one, an empty
// one turns the key off, and one that names no key keeps the default.
TEST_F(HotKeySettingsTest, TheSettingsFileChoosesEachKeysCombination)
{
    writeSettings("HotKey_Next=Ctrl+Shift+N\nHotKey_Prev=\nHotKey_Stop=Ctrl+Alt+Nowhere\n");
    storeThreeItemPlaylist();
    start();
    open();
    QTest::keyClick(control("lstPlaylist"), 'X');
    ASSERT_EQ(caption(), "b");
    EXPECT_EQ(captionAfter(QStringLiteral("ctrl+alt+Next")), "b") << "the default of Next is gone";
    EXPECT_EQ(captionAfter(QStringLiteral("ctrl+shift+n")), "c");
    EXPECT_EQ(captionAfter(QStringLiteral("ctrl+alt+Prior")), "c") << "Prev is off";
    EXPECT_EQ(captionAfter(QStringLiteral("ctrl+alt+End")), "-") << "Stop keeps its default";
}

// A combination another program holds is named in the title, with no
// box to close; the other keys work.
TEST_F(HotKeySettingsTest, ACombinationTakenByAnotherProgramIsNamedInTheTitle)
{
    const test::OtherXClient other;
    ASSERT_TRUE(other.grab('n'));
    writeSettings("HotKey_Next=Ctrl+Shift+N\n");
    storeThreeItemPlaylist();
    start();
    open();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return scrollTitle() == "Hot key Ctrl+Shift+N is taken by another program"; }, 30000))
        << scrollTitle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::keyClick(control("lstPlaylist"), 'X');
    EXPECT_EQ(captionAfter(QStringLiteral("ctrl+alt+Prior")), "a");
    other.ungrab('n');
}

}  // namespace
