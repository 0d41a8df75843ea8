// Playback control through the real audio and tag cells on the no-sound
// device: next and previous in order and at random, the ends of the list,
// pause with nothing playing, and the end of a track in real time. The
// window's caption names the item playing (its file name) and returns to
// "Ombrix v<major>.<minor>" when playback stops.
#include "AudioFixtures.h"
#include "Impulses.h"
#include "UiFixture.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>
#include <random>
#include <set>

namespace {

using namespace omx;
using omx::test::UiFixture;

const std::string kStopped = "-";
// Skin 1's colour for disabled text is navy, 8388608 as the table stores it
// (low byte red); its list text is light and its rows slate blue (60, 70,
// 100). Smoothed, the navy text's pixels lie between navy and slate.
bool isDimmedText(QRgb pixel)
{
    return qRed(pixel) < 50 && qGreen(pixel) < 55;
}

// Waits with the event loop running, as the poll timer needs it.
bool following(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 30000);
}

// Each table row carries its test name.
template <class Case> std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

class PlaybackTest : public UiFixture {
protected:
    PlaybackTest()
        : UiFixture(Cells::Real)
    {
    }
    // A silent WAV file in the music folder.
    std::string wav(const std::string& name, double seconds)
    {
        const auto file = m_folder.path() / "music" / name;
        std::filesystem::create_directories(file.parent_path());
        test::writeWav(file, 8000, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.0F));
        return file.string();
    }
    // The stored playlist, loaded by a start with an empty command line.
    void storePlaylist(const std::vector<std::string>& paths, int current)
    {
        std::string text = "OMX v1.1\r\n " + std::to_string(paths.size()) + " \r\n";
        text += (current < 0 ? "" : " ") + std::to_string(current) + " \r\n";
        for (const std::string& path : paths)
            text += std::filesystem::path(path).stem().string() + "\r\n" + path + "\r\n";
        test::writeText(uiFolder() / "Dovide.Lumidor.omx", text);
    }
    // The item playing, or kStopped.
    std::string playing() const
    {
        const std::string caption = window()->windowTitle().toStdString();
        return caption.starts_with("Ombrix v") ? kStopped : caption;
    }
    bool follows() const { return control("sldSkin(0)")->isEnabled(); }
    // The scrolling title's text, as screen readers read it.
    std::string scrollTitle() const { return control("picScrollText")->accessibleName().toStdString(); }
    int dimmedPixels() const
    {
        const QImage image = control("lstPlaylist")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += isDimmedText(image.pixel(x, y)) ? 1 : 0;
        }
        return count;
    }
    void key(char letter) const { QTest::keyClick(control("lstPlaylist"), letter); }
    // The audio cell's position of the track playing, in seconds.
    int audioPosition()
    {
        Variant position = 0;
        Variant unused = Variant::null();
        send(IMPULSE_GET_POSITION, Variant::null(), position, unused);
        return position.toInt32Or(-1);
    }
    // Waits for the caption, then gives the poll timer a few ticks to show
    // that it stays.
    void expectPlaying(const std::string& expected) const
    {
        EXPECT_TRUE(following([&] { return playing() == expected; })) << playing() << " instead of " << expected;
        QTest::qWait(200);
        EXPECT_EQ(playing(), expected);
    }
};

struct OrderCase {
    const char* name;
    const char* settings;
    int storedCurrent;
    const char* keys;  // B next, Z previous, C pause
    std::vector<std::string> playingAfterEachKey;
};

class PlaybackOrderTest : public PlaybackTest, public testing::WithParamInterface<OrderCase> { };

// Items a, b and c last long enough to play throughout; "gone" names no
// file and is skipped.
TEST_P(PlaybackOrderTest, KeysStepThroughTheList)
{
    const OrderCase& c = GetParam();
    writeSettings(c.settings);
    storePlaylist({ wav("a.wav", 30), (m_folder.path() / "gone.wav").string(), wav("b.wav", 30), wav("c.wav", 30) },
        c.storedCurrent);
    start();
    open();
    ASSERT_EQ(playing(), kStopped);
    for (std::size_t i = 0; c.keys[i] != '\0'; ++i) {
        SCOPED_TRACE(testing::Message() << "key " << i << " " << c.keys[i]);
        key(c.keys[i]);
        expectPlaying(c.playingAfterEachKey[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackOrderTest,
    testing::Values(
        // At the last playable item the next item cannot play, and the list
        // does not repeat: c goes on playing.
        OrderCase { "InOrder", "", 0, "BBBZZZ", { "b", "c", "c", "b", "a", "a" } },
        OrderCase { "RepeatList", "RepeatList=True\n", 0, "BBBZ", { "b", "c", "a", "c" } },
        // Without a current item nothing starts, unless the list repeats.
        OrderCase { "NoCurrentItem", "", -1, "BZ", { kStopped, kStopped } },
        OrderCase { "NoCurrentItemRepeatList", "RepeatList=True\n", -1, "ZB", { "c", "a" } },
        OrderCase { "RepeatItem", "RepeatItem=True\n", 2, "BZ", { "b", "b" } },
        // Pause with nothing playing starts following; the first tick finds
        // nothing active and advances, or with manual advance stops.
        OrderCase { "PauseWithNothingPlaying", "", 0, "C", { "b" } },
        OrderCase { "PauseWithNothingPlayingManualAdvance", "ManualAdvance=True\n", 0, "C", { kStopped } }),
    caseName<OrderCase>);

TEST_F(PlaybackTest, RandomPlaysEachItemOnceThenWalksTheHistoryBothWays)
{
    writeSettings("Random=True\n");
    storePlaylist({ wav("a.wav", 30), wav("b.wav", 30), wav("c.wav", 30) }, -1);
    start();
    open();
    std::vector<std::string> history;
    for (int i = 0; i < 3; ++i) {
        key('B');
        ASSERT_TRUE(
            following([&] { return playing() != kStopped && (history.empty() || playing() != history.back()); }));
        history.push_back(playing());
    }
    EXPECT_EQ(std::set<std::string>(history.begin(), history.end()), (std::set<std::string> { "a", "b", "c" }));
    // All played, the last still playing: nothing happens.
    key('B');
    expectPlaying(history[2]);
    for (const std::string& expected : { history[1], history[0], history[0] }) {
        key('Z');
        expectPlaying(expected);
    }
    for (const std::string& expected : { history[1], history[2], history[2] }) {
        key('B');
        expectPlaying(expected);
    }
}

// Where stepping on would never end, it ends: a path listed twice (letter
// case aside) counts as played once either was, and a list with nothing
// playable is tried once round.
TEST_F(PlaybackTest, RandomDrawEndsWhenTheListHoldsAPathTwice)
{
    writeSettings("Random=True\n");
    storePlaylist({ wav("a.wav", 30), wav("A.wav", 30), wav("b.wav", 30) }, -1);
    start();
    open();
    std::set<std::string> played;
    for (int i = 0; i < 2; ++i) {
        key('B');
        ASSERT_TRUE(following([&] { return playing() != kStopped && !played.contains(playing()); }));
        played.insert(playing());
    }
    EXPECT_TRUE(played.contains("b"));
    const std::string last = playing();
    key('B');
    expectPlaying(last);
}

TEST_F(PlaybackTest, RepeatedListWithNothingPlayableEnds)
{
    writeSettings("RepeatList=True\n");
    storePlaylist({ (m_folder.path() / "gone1.wav").string(), (m_folder.path() / "gone2.wav").string() }, 0);
    start();
    open();
    key('B');
    expectPlaying(kStopped);
}

// Each started with Enter, as a user would.
TEST_F(PlaybackTest, AnItemThatDoesNotPlaySaysWhyAndIsDimmedUntilItPlays)
{
    const auto music = m_folder.path() / "music";
    const std::string good = wav("good.wav", 30);
    test::writeText(music / "empty.mp3", "");
    test::writeText(music / "notes.mp3", "This is a shopping list, not a song.\n");
    std::vector<char> noise(64 * 1024);
    std::mt19937 random(1);
    for (char& c : noise)
        c = static_cast<char>(random());
    test::writeBytes(music / "noise.mp3", noise);
    storePlaylist({ good, (music / "empty.mp3").string(), (music / "noise.mp3").string(), (music / "gone.mp3").string(),
                      (music / "notes.mp3").string() },
        0);
    start();
    open();
    key('X');
    ASSERT_EQ(playing(), "good");
    EXPECT_EQ(dimmedPixels(), 0);
    QWidget* list = control("lstPlaylist");
    int dimmed = 0;
    const std::pair<std::string, std::string> refused[] = {
        { "empty", "damaged" },
        { "noise", "not a supported format" },
        { "gone", "not found" },
        { "notes", "not a supported format" },
    };
    for (const auto& [title, reason] : refused) {
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(scrollTitle(), "Cannot play " + title + ": " + reason);
        EXPECT_EQ(playing(), kStopped) << title;
        EXPECT_FALSE(follows()) << title;
        EXPECT_GT(dimmedPixels(), dimmed) << title << " is drawn in the disabled colour";
        dimmed = dimmedPixels();
    }
    const auto* notice = window()->findChild<QTimer*>(QStringLiteral("tmrNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isActive());
    EXPECT_EQ(notice->interval(), 4000);
    QMetaObject::invokeMethod(window()->findChild<QObject*>(QStringLiteral("ScrollTimer")), "endNotice");
    EXPECT_EQ(scrollTitle(), window()->windowTitle().toStdString()) << "the caption again";

    // Mended, the empty file plays and looks as the others do.
    test::writeWav(music / "empty.mp3", 8000, std::vector<float>(8000 * 30, 0.0F));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(playing(), "empty");
    EXPECT_LT(dimmedPixels(), dimmed);
}

TEST_F(PlaybackTest, AdvancingSkipsAnItemThatDoesNotPlayAndSaysWhy)
{
    storePlaylist({ wav("short.wav", 1), (m_folder.path() / "music" / "gone.mp3").string(), wav("next.wav", 30) }, 0);
    start();
    open();
    key('X');
    ASSERT_TRUE(following([&] { return playing() == "next"; }));
    EXPECT_EQ(scrollTitle(), "Cannot play gone: not found");
    EXPECT_GT(dimmedPixels(), 0);
}

struct EndCase {
    const char* name;
    const char* settings;
    std::vector<std::string> played;
};

class PlaybackEndTest : public PlaybackTest, public testing::WithParamInterface<EndCase> { };

TEST_P(PlaybackEndTest, TheEndOfATrackAdvancesInRealTime)
{
    writeSettings(GetParam().settings);
    const std::string a = wav("a.wav", 1.5);
    wav("b.wav", 1.5);
    start();
    std::vector<std::string> played;
    QObject listening;
    QObject::connect(window(), &QWidget::windowTitleChanged, &listening, [&] {
        if (played.empty() || played.back() != playing())
            played.push_back(playing());
    });
    open((m_folder.path() / "music").string());
    const auto& expected = GetParam().played;
    EXPECT_TRUE(following([&] { return played.size() >= expected.size(); }));
    EXPECT_EQ(played, expected);
    EXPECT_EQ(follows(), expected.back() != kStopped);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackEndTest,
    testing::Values(EndCase { "Advances", "", { "a", "b", kStopped } },
        EndCase { "ManualAdvance", "ManualAdvance=True\n", { "a", kStopped } },
        EndCase { "RepeatList", "RepeatList=True\n", { "a", "b", "a" } }),
    caseName<EndCase>);

TEST_F(PlaybackTest, ThePositionSliderFollowsTheTrackUntilStopped)
{
    start();
    open(wav("a.wav", 30));
    ASSERT_TRUE(follows());
    const QWidget* stick = control("sldSkin(0)")->findChild<QWidget*>();
    ASSERT_NE(stick, nullptr);
    const int startX = stick->x();
    EXPECT_TRUE(following([&] { return stick->x() > startX; }));
    key('V');
    EXPECT_EQ(playing(), kStopped);
    EXPECT_FALSE(follows());
}

// The effects as the load applies them from the settings, to the recording
// audio cell: the tempo's middle three positions are all "unchanged".
struct EffectCase {
    const char* name;
    const char* setting;
    int32_t impulse;
    const char* label;
    std::string sent;
    std::string stored;
};

class EffectTest : public UiFixture, public testing::WithParamInterface<EffectCase> { };

TEST_P(EffectTest, SliderPositionBecomesValueLabelAndSetting)
{
    const EffectCase& c = GetParam();
    writeSettings(std::string(c.setting) + "\n");
    start();
    const std::string key = std::string(c.setting).substr(0, std::string(c.setting).find('='));
    EXPECT_EQ(audioLog(c.impulse), std::vector<std::string> { std::to_string(c.impulse) + " " + c.sent });
    EXPECT_EQ(setting(key), c.stored);
    open();
    switchFrame(3);
    const auto* label = static_cast<QLabel*>(control(c.label));
    EXPECT_EQ(label->text().toStdString().substr(label->text().indexOf(u'=') + 2), c.sent);
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectTest,
    testing::Values(EffectCase { "Tempo49", "Effect_Tempo=49", IMPULSE_SET_TEMPO, "lblEffects(3)", "0", "50" },
        EffectCase { "Tempo50", "Effect_Tempo=50", IMPULSE_SET_TEMPO, "lblEffects(3)", "0", "50" },
        EffectCase { "Tempo52", "Effect_Tempo=52", IMPULSE_SET_TEMPO, "lblEffects(3)", "2", "52" },
        EffectCase { "Bass15", "Effect_Bass=15", IMPULSE_SET_BASS, "lblEffects(7)", "0", "15" },
        EffectCase { "Treble0", "Effect_Treble=0", IMPULSE_SET_TREBLE, "lblEffects(9)", "-15", "0" }),
    caseName<EffectCase>);

// Quitting mid-track keeps the item and where it was; quitting stopped, or
// with the option off, keeps nothing.
TEST_F(PlaybackTest, QuittingKeepsTheItemPlayingAndItsPosition)
{
    const std::string b = wav("b.wav", 30);
    storePlaylist({ wav("a.wav", 30), b }, 1);
    start();
    open();
    key('X');
    ASSERT_TRUE(following([&] { return audioPosition() >= 2; }));
    QTest::qWait(100);
    Variant quit = false;
    Variant none = 0;
    send(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, quit, none);
    EXPECT_EQ(setting("ResumeItem"), b);
    const int at = std::stoi(setting("ResumeAt"));
    EXPECT_GE(at, 2);
    EXPECT_LE(at, 4);
}

struct ResumeCase {
    const char* name;
    const char* settings;  // besides PlayAtStartup and the kept point
    const char* keptItem;  // a or b; b is current
    int startsNear;  // seconds
};

class ResumeTest : public PlaybackTest, public testing::WithParamInterface<ResumeCase> { };

// A start with an empty command line and "PlayAtStartup" plays the current
// item from where it was kept, if it is the item kept and the option is on.
TEST_P(ResumeTest, AStartGoesOnWhereThePlayerQuit)
{
    const ResumeCase& c = GetParam();
    const std::string a = wav("a.wav", 30);
    const std::string b = wav("b.wav", 30);
    writeSettings(
        std::string("PlayAtStartup=True\nResumeAt=20\nResumeItem=") + (*c.keptItem == 'a' ? a : b) + "\n" + c.settings);
    storePlaylist({ a, b }, 1);
    start();
    open();
    ASSERT_TRUE(following([&] { return playing() == "b"; }));
    const int position = audioPosition();
    EXPECT_GE(position, c.startsNear);
    EXPECT_LE(position, c.startsNear + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumeTest,
    testing::Values(ResumeCase { "KeptItem", "", "b", 20 }, ResumeCase { "KeptItemAtRandom", "Random=True\n", "b", 20 },
        ResumeCase { "AnotherItemKept", "", "a", 0 }, ResumeCase { "OptionOff", "ResumePosition=False\n", "b", 0 }),
    caseName<ResumeCase>);

}  // namespace
