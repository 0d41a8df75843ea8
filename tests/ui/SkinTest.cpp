// Loading the main window: the skin, the first start's defaults and the
// settings a later start finds.
#include "Impulses.h"
#include "UiFixture.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include <cmath>

namespace {

using namespace omx;
using omx::test::UiFixture;

class SkinTest : public UiFixture {
protected:
    int countOf(const QString& prefix) const
    {
        int count = 0;
        for (const QWidget* child : window()->findChildren<QWidget*>()) {
            if (child->objectName().startsWith(prefix))
                ++count;
        }
        return count;
    }
};

TEST_F(SkinTest, FirstStartIsCentredWithDefaultsAndWritesTheNineKeysInOrder)
{
    start();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window()->pos(), QPoint((screen.width() - 293) / 2, (screen.height() - 277) / 2));
    EXPECT_FALSE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const std::vector<std::string> keys { "Skin", "MusicVolume", "Effect_Tempo", "Effect_Pitch", "Effect_Echo",
        "Effect_Reverb", "Effect_Bass", "Effect_Mid", "Effect_Treble" };
    EXPECT_EQ(settingKeys(), keys);
    // The audio cell hears the volume and every effect as the listener hears
    // it: tempo 50 is "unchanged" (0), bass 15 is 0 dB.
    const std::vector<std::string> sent { "29 80", "41 0", "42 0", "43 0", "44 0", "45 0", "46 0", "47 0" };
    std::vector<std::string> settersSent;
    for (const std::string& line : audioLog()) {
        if (line.starts_with("29 ") || line.starts_with("4"))
            settersSent.push_back(line);
    }
    EXPECT_EQ(settersSent, sent);
    open();
    switchFrame(3);
    EXPECT_EQ(qobject_cast<QLabel*>(control("lblEffects(4)"))->text(), QStringLiteral("Pitch = 0"));
}

TEST_F(SkinTest, StoredSettingsAreAppliedAndWrittenBackAsApplied)
{
    writeSettings("Skin=2\nMusicVolume=120\nEffect_Tempo=51\nEffect_Pitch=99\nEffect_Bass=x\nTopMost=true\n");
    start();
    EXPECT_EQ(setting("Skin"), "2");
    EXPECT_EQ(setting("MusicVolume"), "100");
    EXPECT_EQ(setting("Effect_Tempo"), "50");
    EXPECT_EQ(setting("Effect_Pitch"), "40");
    // An unreadable effect takes its default.
    EXPECT_EQ(setting("Effect_Bass"), "15");
    EXPECT_EQ(audioLog(IMPULSE_SET_BASS), std::vector<std::string> { "45 0" });
    EXPECT_EQ(audioLog(IMPULSE_SET_PITCH), std::vector<std::string> { "42 20" });
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The number settings, with the value each takes from a stored text that
// holds no number, and from one out of its range.
struct NumberSetting {
    const char* key;
    const char* whenUnreadable;
    const char* outOfRange;
    const char* whenOutOfRange;
};
const std::vector<NumberSetting> kNumberSettings {
    { "Skin", "1", "7", "1" },
    { "MusicVolume", "80", "250", "100" },
    { "Effect_Tempo", "50", "-3", "0" },
    { "Effect_Pitch", "20", "99", "40" },
    { "Effect_Echo", "0", "7", "6" },
    { "Effect_Reverb", "0", "21", "20" },
    { "Effect_Bass", "15", "-1", "0" },
    { "Effect_Mid", "15", "31", "30" },
    { "Effect_Treble", "15", "99999999999", "15" },
    // Read back by a click on the display, which shows and stores the mode
    // after the one read.
    { "DisplayMode", "2", "9", "2" },
};

class NumberSettingTest : public SkinTest, public testing::WithParamInterface<const char*> { };

// A write cut short leaves keys without a number behind: each takes its
// default, never 0 (pitch -20 semitones, no sound, the window in the corner).
TEST_P(NumberSettingTest, AStoredTextWithoutANumberTakesTheDefault)
{
    const std::string junk = GetParam();
    std::string lines;
    for (const char* key : { "Skin", "MusicVolume", "Effect_Tempo", "Effect_Pitch", "Effect_Echo", "Effect_Reverb",
             "Effect_Bass", "Effect_Mid", "Effect_Treble", "DisplayMode", "X", "Y", "SortFilesMode" })
        lines += std::string(key) + "=" + junk + "\n";
    writeSettings(lines);
    start();
    click(QStringLiteral("picInfoDisplay"));
    for (const NumberSetting& number : kNumberSettings)
        EXPECT_EQ(setting(number.key), number.whenUnreadable) << number.key;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window()->pos(), QPoint((screen.width() - 293) / 2, (screen.height() - 277) / 2));
    EXPECT_EQ(audioLog(IMPULSE_SET_PITCH), std::vector<std::string> { "42 0" });
    EXPECT_EQ(audioLog(IMPULSE_SET_VOLUME), std::vector<std::string> { "29 80" });
}

INSTANTIATE_TEST_SUITE_P(Stored, NumberSettingTest, testing::Values("", "   ", "abc", "1x", "-"));

TEST_F(SkinTest, NumberSettingsOutOfRangeAreBroughtIntoIt)
{
    std::string lines;
    for (const NumberSetting& number : kNumberSettings)
        lines += std::string(number.key) + "=" + number.outOfRange + "\n";
    writeSettings(lines);
    start();
    click(QStringLiteral("picInfoDisplay"));
    for (const NumberSetting& number : kNumberSettings)
        EXPECT_EQ(setting(number.key), number.whenOutOfRange) << number.key;
}

class SkinFallbackTest : public SkinTest, public testing::WithParamInterface<const char*> { };

TEST_P(SkinFallbackTest, SkinOutsideTheDirectoryAppliesSkinOneAndStoresIt)
{
    writeSettings(std::string("Skin=") + GetParam() + "\n");
    start();
    EXPECT_EQ(setting("Skin"), "1");
    EXPECT_EQ(window()->size(), QSize(293, 277));
    const QWidget* close = control("btnSkin(0)");
    EXPECT_EQ(close->pos(), QPoint(262, 11));
    EXPECT_EQ(close->property("Tag").toString(), QStringLiteral("Exit"));
}

// With two skins in the table, 3 is one past the last.
INSTANTIATE_TEST_SUITE_P(Stored, SkinFallbackTest, testing::Values("0", "3", "seven"));

TEST_F(SkinTest, SwitchingSkinsReusesEveryControlAndKeepsThePlace)
{
    writeSettings("X=40\nY=50\n");
    start();
    open();
    // The effects frame holds sliders and a button of the arrays.
    switchFrame(3);
    switchFrame(3);
    // Shift+2 and Shift+1 are the Skins menu's shortcuts.
    QTest::keyClick(control("lstPlaylist"), Qt::Key_2, Qt::ShiftModifier);
    EXPECT_EQ(setting("Skin"), "2");
    QTest::keyClick(control("lstPlaylist"), Qt::Key_1, Qt::ShiftModifier);
    EXPECT_EQ(setting("Skin"), "1");
    EXPECT_EQ(countOf("btnSkin("), 13);
    EXPECT_EQ(countOf("tglSkin("), 4);
    EXPECT_EQ(countOf("sldSkin("), 10);
    EXPECT_EQ(window()->pos(), QPoint(40, 50));
    EXPECT_EQ(window()->size(), QSize(293, 277));
}

TEST_F(SkinTest, FramesListsAndSearchBoxShareThePlaylistArea)
{
    start();
    open();
    // The frames that hold controls besides the lyrics box.
    for (int frame = 1; frame < 6; ++frame)
        switchFrame(frame);
    EXPECT_EQ(control("lstPlaylist")->geometry(), QRect(6, 27, 281, 181));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(control(QStringLiteral("picFrame(%1)").arg(i))->geometry(), QRect(6, 27, 281, 181)) << i;
    EXPECT_EQ(control("lblFrameInfoDescription")->geometry(), QRect(10, 10, 261, 161));
    // The search box is one line of the title's font high, plus 3 pixels.
    const int H = static_cast<int>(std::lround(QFontMetricsF(control("picScrollText")->font()).height() + 3));
    EXPECT_EQ(control("txt_SearchFilter")->geometry(), QRect(0, 0, 281, H));
    EXPECT_EQ(control("lst_Search")->geometry(), QRect(0, H, 281, 181 - H));
    // Three types make the framed text; the test audio cell answers three.
    EXPECT_EQ(qobject_cast<QLabel*>(control("lblFileTypesSupported"))->text(),
        QStringLiteral("File types supported:\n\n*.MP3 *.OGG *.WAV \n\nClick here to associate types in shell!\n"));
    EXPECT_EQ(control("sldSkin(3)")->parentWidget(), control("picFrame(3)"));
    EXPECT_EQ(control("btnSkin(12)")->parentWidget(), control("picFrame(3)"));
}

class RealCellsSkinTest : public UiFixture {
protected:
    RealCellsSkinTest()
        : UiFixture(Cells::Real)
    {
    }
};

// All the audio cell's types, the invitation and "Close frame" stand inside
// the file-types frame in every skin.
TEST_F(RealCellsSkinTest, TheFileTypesFrameHoldsAllItsTextInEverySkin)
{
    start();
    open();
    switchFrame(2);
    const auto* types = qobject_cast<QLabel*>(control("lblFileTypesSupported"));
    const auto* close = qobject_cast<QLabel*>(control("lblFrameFileAssocOK"));
    const QWidget* frame = control("picFrame(2)");
    for (const Qt::Key skin : { Qt::Key_2, Qt::Key_1 }) {
        SCOPED_TRACE(skin == Qt::Key_1 ? "skin 1" : "skin 2");
        QTest::keyClick(control("lstPlaylist"), skin, Qt::ShiftModifier);
        EXPECT_TRUE(types->text().contains(QStringLiteral("*.AIFC")));
        EXPECT_TRUE(types->text().endsWith(QStringLiteral("Click here to associate types in shell!\n")));
        EXPECT_GE(types->height(), types->heightForWidth(types->width()));
        EXPECT_GE(close->y(), types->geometry().bottom());
        EXPECT_GE(close->height(), close->sizeHint().height());
        EXPECT_LE(close->geometry().bottom(), frame->height() - 1);
        const QFontMetrics metrics(close->font());
        EXPECT_LE(metrics.horizontalAdvance(close->text()), close->width());
    }
}

TEST_F(SkinTest, StoredPositionIsKeptUnlessNoPartOfTheTitleBandIsOnAScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centre((screen.width() - 293) / 2, (screen.height() - 277) / 2);
    struct Case {
        QPoint stored;
        QPoint expected;
    };
    const Case cases[] = {
        { { -200, 10 }, { -200, 10 } },  // partly off the left edge: reachable
        { { 10, screen.height() - 5 }, { 10, screen.height() - 5 } },  // title band still on screen
        { { 5000, 5000 }, centre },  // from a screen that is gone
        { { 10, -100 }, centre },  // the band lies above the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored.x() << "," << c.stored.y());
        m_brain.reset();
        m_brain = makeBrain(m_folder.path() / "Ombrix");
        writeSettings("X=" + std::to_string(c.stored.x()) + "\nY=" + std::to_string(c.stored.y()) + "\n");
        start();
        EXPECT_EQ(window()->pos(), c.expected);
    }
}

}  // namespace
