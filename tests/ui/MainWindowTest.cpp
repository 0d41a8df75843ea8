// The main window's handlers: dragging with docking, the wheel, the
// playlist's keys, clicks and drops, the effects frame, always on top and a
// later start's command line.
#include "CopyDataEvent.h"
#include "Impulses.h"
#include "UiFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

using namespace omx;
using omx::test::UiFixture;

// Helpers that send synthetic mouse, wheel and drop events straight to a widget with sendEvent, so
// each handler has run by the time the call returns and the test can check results on the next
// line.
class MainWindowTest : public UiFixture {
protected:
    // Sends one mouse event to a widget at a point of its own.
    static void mouse(
        QWidget* target, QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // The point is in the target's own coordinates; the global point comes from mapToGlobal at
        // the widget's current place, so a handler that tracks a drag by global position sees
        // matching values. Modifiers are left empty.
        QMouseEvent event(type, QPointF(point), QPointF(target->mapToGlobal(point)), button, buttons, {});
        QApplication::sendEvent(target, &event);
    }
    void wheel(QWidget* target, QPoint point, int delta)
    {
        // A delta of 120 is one notch of a standard wheel, positive upwards, with no scroll phase
        // and no inverted direction.
        QWheelEvent event(QPointF(point), QPointF(target->mapToGlobal(point)), {}, QPoint(0, delta), Qt::NoButton, {},
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    void drop(QWidget* target, const std::vector<std::filesystem::path>& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const auto& path : paths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        data.setUrls(urls);
        // The enter event goes before the drop so a handler that accepts the drag on entry has
        // seen it; both events point at the same stack QMimeData, which outlives both sends.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &event);
    }
    std::string mp3(const std::string& name)
    {
        // The name may hold subfolders or any extension, such as "deeper/sub.mp3" or "notes.txt",
        // so the parents are created first. The content is plain text, and the returned string is
        // compared byte for byte with paths in the audio log.
        const auto path = m_folder.path() / "music" / name;
        std::filesystem::create_directories(path.parent_path());
        test::writeText(path, "not really sound");
        return path.string();
    }
    // Closes whatever popup menu opens within the next moments.
    static void closeNextPopup(bool* shown)
    {
        // The right-click that opens the menu blocks in the popup's own event loop, so this 50 ms
        // timer fires inside it. Closing the popup lets that loop return, and the flag tells the
        // caller a popup was seen.
        QTimer::singleShot(50, [shown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                *shown = true;
                popup->close();
            }
        });
    }
};

// The window's icon holds every size the icon set has, up to 256 pixels,
// once the window is shown.
TEST_F(MainWindowTest, TheWindowsIconHasEverySizeOfTheIconSet)
{
    start();
    open();
    QList<QSize> expected;
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 })
        expected << QSize(size, size);
    const auto sizes = [this] {
        QList<QSize> found = window()->windowIcon().availableSizes();
        // availableSizes gives no promised order, so the sizes are sorted by width before being
        // compared with the ascending list.
        std::sort(found.begin(), found.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
        return found;
    };
    // qWaitFor keeps processing events until the sizes match or it times out; on failure the count
    // of sizes found is printed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sizes() == expected; })) << sizes().size() << " sizes";
}

TEST_F(MainWindowTest, DraggingTheBackgroundDocksToTheWorkAreaAndStoresThePlace)
{
    // The stored place matches the 200,200 that each case resets to, so the start place is known.
    writeSettings("X=200\nY=200\n");
    start();
    open();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int W = 293;
    const int H = 277;
    struct Case {
        QPoint target;  // where the drag alone would put the window
        QPoint expected;
    };
    // The cases assume a 293 by 277 window. Right docking uses right()+1, the exclusive edge: on a
    // work area 1920 wide from x 0 the docked x is 1920 - 293 = 1627, and a target of 1616 snaps
    // there. The left overshoot stops at 0, not at area.left().
    const Case cases[] = {
        { { area.left() + 11, 200 }, { area.left(), 200 } },  // 11 pixels from the left: snaps
        { { area.left() + 12, 200 }, { area.left() + 12, 200 } },  // 12 pixels: stays
        { { -80, 200 }, { 0, 200 } },  // past the left edge: stops at 0
        { { area.right() + 1 - W - 11, 200 }, { area.right() + 1 - W, 200 } },  // right edge
        { { area.right() + 200, 200 }, { area.right() + 1 - W, 200 } },  // past the right edge
        { { 200, area.top() + 5 }, { 200, area.top() } },  // top edge
        { { 200, area.bottom() + 1 - H - 3 }, { 200, area.bottom() + 1 - H } },  // bottom edge
    };
    const QPoint press(150, 4);  // the title band above the title box
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x() << "," << c.target.y());
        // Each case starts from the same place, so target minus 200,200 is exactly the drag's
        // offset.
        window()->move(200, 200);
        mouse(window(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        // The move point is in the window's coordinates before it has moved, so it lies press plus
        // the offset away from where the press was.
        mouse(window(), QEvent::MouseMove, press + c.target - QPoint(200, 200), Qt::NoButton, Qt::LeftButton);
        mouse(window(), QEvent::MouseButtonRelease, press, Qt::LeftButton, Qt::NoButton);
        // Both the window's place and the stored X and Y must show the docked place, not the raw
        // target.
        EXPECT_EQ(window()->pos(), c.expected);
        EXPECT_EQ(setting("X"), std::to_string(c.expected.x()));
        EXPECT_EQ(setting("Y"), std::to_string(c.expected.y()));
    }
    // Both buttons held: no move.
    mouse(window(), QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    // The right button is held together with the left one, and no release follows; the window must
    // stay where the last case docked it.
    mouse(window(), QEvent::MouseMove, press + QPoint(30, 30), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(window()->pos(), cases[std::size(cases) - 1].expected);
}

TEST_F(MainWindowTest, WheelOverTheWindowButNotThePlaylistStepsTheVolume)
{
    start();
    open();
    // Clears start-up messages so only the wheel's volume changes are logged.
    clearAudioLog();
    wheel(window(), QPoint(150, 4), 120);
    // One notch up gives 85; the two notches down give 80 and then 75, so each notch moves the
    // volume by 5.
    EXPECT_EQ(setting("MusicVolume"), "85");
    wheel(window(), QPoint(150, 4), -120);
    wheel(window(), QPoint(150, 4), -120);
    EXPECT_EQ(setting("MusicVolume"), "75");
    // Over the playlist the list scrolls and the volume stays.
    QWidget* playlist = control("lstPlaylist");
    wheel(playlist, QPoint(50, 50), -120);
    // Exactly three volume messages, one per notch over the window; the wheel over the playlist
    // adds none.
    EXPECT_EQ(audioLog(IMPULSE_SET_VOLUME), (std::vector<std::string> { "29 85", "29 80", "29 75" }));
}

TEST_F(MainWindowTest, PlaylistKeysSeekByStepsAndIgnoreModifiedLetters)
{
    start();
    open(mp3("a.mp3"));  // plays it: the position slider is enabled
    QWidget* playlist = control("lstPlaylist");
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> sent;
    };
    // The cases run in order on one playing file, so each seek value follows from where the case
    // before it left the position. Each seek is wrapped in "27 True" and "27 False". Ctrl+C and
    // Shift+V must send nothing; plain C and V send their messages, and the stop leaves the last
    // case with nothing to do.
    const Case cases[] = {
        { Qt::Key_Right, Qt::ControlModifier, { "27 True", "30 6", "27 False" } },
        { Qt::Key_Right, Qt::ShiftModifier, { "27 True", "30 18", "27 False" } },
        { Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, { "27 True", "30 15", "27 False" } },
        { Qt::Key_Left, Qt::NoModifier, { "27 True", "30 12", "27 False" } },
        { Qt::Key_Plus, Qt::KeypadModifier, { "29 85" } },
        { Qt::Key_C, Qt::ControlModifier, {} },
        { Qt::Key_V, Qt::ShiftModifier, {} },
        { Qt::Key_C, Qt::NoModifier, { "27 False" } },
        { Qt::Key_V, Qt::NoModifier, { "28 0" } },
        // Stopped: the position slider is off, the seek keys do nothing.
        { Qt::Key_Right, Qt::NoModifier, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.modifiers.toInt());
        clearAudioLog();
        QTest::keyClick(playlist, c.key, c.modifiers);
        std::vector<std::string> sent;
        for (const std::string& line : audioLog()) {
            // Lines starting "13 " are title queries, which the key handling may issue. They are
            // dropped so only playback messages are compared.
            if (!line.starts_with("13 "))
                sent.push_back(line);
        }
        EXPECT_EQ(sent, c.sent);
    }
}

TEST_F(MainWindowTest, RightClickSelectsTheItemUnderItButBelowTheLastItemKeepsTheSelection)
{
    start();
    open();
    QWidget* playlist = control("lstPlaylist");
    const std::string first = mp3("a.mp3");
    const std::string second = mp3("b.mp3");
    drop(playlist, { first, second });
    // Rows are taken to be one font line high; the click at the middle of the second row selects
    // b.mp3 before the cases run.
    const int rowHeight = QFontMetrics(playlist->font()).height();
    QTest::mouseClick(playlist, Qt::LeftButton, {}, QPoint(50, rowHeight + rowHeight / 2));
    struct Case {
        int y;
        std::string played;  // what Enter plays afterwards
    };
    // y = 150 lies below both rows and must keep b.mp3 selected; half a row down hits the first
    // row and selects a.mp3.
    const Case cases[] = { { 150, second }, { rowHeight / 2, first } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        bool shown = false;
        closeNextPopup(&shown);
        QTest::mousePress(playlist, Qt::RightButton, {}, QPoint(50, c.y));
        QTest::mouseRelease(playlist, Qt::RightButton, {}, QPoint(50, c.y));
        EXPECT_TRUE(shown);
        clearAudioLog();
        QTest::keyClick(playlist, Qt::Key_Return);
        ASSERT_EQ(audioLog(IMPULSE_PLAY_FILE).size(), 1u);
        // The play message carries the window handle and not the path, so the played file is
        // checked through the window title.
        EXPECT_TRUE(audioLog(IMPULSE_PLAY_FILE)[0].starts_with("26 "));
        EXPECT_EQ(qobject_cast<QWidget*>(window())->windowTitle().toStdString(),
            "Title of " + std::filesystem::path(c.played).filename().string());
    }
}

TEST_F(MainWindowTest, DroppedFolderAddsItsOwnFilesAndUnplayableFilesNothing)
{
    start();
    open();
    const std::string own = mp3("own.mp3");
    const std::string text = mp3("notes.txt");
    mp3("deeper/sub.mp3");
    clearAudioLog();
    // Only files directly inside the dropped folder are asked about: deeper/sub.mp3 never reaches
    // the plug-in. The test expects notes.txt to be asked before own.mp3, and only own.mp3 gets a
    // title query, so notes.txt is not added.
    drop(control("lstPlaylist"), { m_folder.path() / "music" });
    EXPECT_EQ(audioLog(IMPULSE_IS_PLAYABLE), (std::vector<std::string> { "10 " + text, "10 " + own }));
    EXPECT_EQ(audioLog(IMPULSE_GET_TITLE), std::vector<std::string> { "13 " + own });
    clearAudioLog();
    // The missing file is not even offered to the plug-in; the text file is asked about and again
    // gets no title.
    drop(control("lstPlaylist"), { text, m_folder.path() / "missing.mp3" });
    EXPECT_EQ(audioLog(IMPULSE_IS_PLAYABLE), std::vector<std::string> { "10 " + text });
    EXPECT_TRUE(audioLog(IMPULSE_GET_TITLE).empty());
}

TEST_F(MainWindowTest, FilesDroppedElsewhereOnTheWindowAreAddedOneByOne)
{
    start();
    open();
    const std::string song = mp3("song.mp3");
    clearAudioLog();
    // Onto the title band: each path is offered as it is, a folder included.
    drop(window(), { m_folder.path() / "music", song });
    // Dropped on the window rather than the playlist, the folder path goes to the plug-in
    // unchanged, just as the file does.
    EXPECT_EQ(audioLog(IMPULSE_IS_PLAYABLE),
        (std::vector<std::string> { "10 " + (m_folder.path() / "music").string(), "10 " + song }));
    EXPECT_EQ(audioLog(IMPULSE_GET_TITLE), std::vector<std::string> { "13 " + song });
}

TEST_F(MainWindowTest, ResetAllEffectsSendsAllSevenValues)
{
    // The non-default values make the reset show up in the stored settings.
    writeSettings("Effect_Tempo=70\nEffect_Echo=3\n");
    start();
    open();
    click("tglSkin(2)");  // opens the effects frame
    EXPECT_TRUE(control("picFrame(3)")->isVisible());
    EXPECT_FALSE(control("lstPlaylist")->isVisible());
    clearAudioLog();
    click("btnSkin(12)");
    // Exactly these seven messages, in this order, each with 0, and nothing else in the log.
    EXPECT_EQ(audioLog(), (std::vector<std::string> { "41 0", "42 0", "43 0", "44 0", "45 0", "46 0", "47 0" }));
    EXPECT_EQ(setting("Effect_Tempo"), "50");
    EXPECT_EQ(setting("Effect_Echo"), "0");
    click("tglSkin(2)");
    EXPECT_FALSE(control("picFrame(3)")->isVisible());
    EXPECT_TRUE(control("lstPlaylist")->isVisible());
}

TEST_F(MainWindowTest, AlwaysOnTopKeepsThePlaceTheVisibilityAndTheHandle)
{
    writeSettings("X=100\nY=120\n");
    start();
    open();
    // The handle is kept to prove that flipping the stays-on-top flag does not replace the native
    // window. In Qt, setting window flags on a shown widget normally hides it.
    const WId handle = window()->winId();
    // The first click stores True, so the switch starts off; three clicks check both directions.
    for (const char* stored : { "True", "False", "True" }) {
        SCOPED_TRACE(stored);
        click("tglSkin(0)");
        EXPECT_EQ(setting("TopMost"), stored);
        EXPECT_EQ(window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), std::string(stored) == "True");
        EXPECT_EQ(window()->pos(), QPoint(100, 120));
        EXPECT_TRUE(window()->isVisible());
        EXPECT_EQ(window()->winId(), handle);
    }
}

TEST_F(MainWindowTest, OptionShortcutsFlipTheirSwitchAndStoreIt)
{
    start();
    open();
    QWidget* playlist = control("lstPlaylist");
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* setting;
    };
    const Case cases[] = {
        { Qt::Key_R, Qt::ControlModifier, "Random" },
        { Qt::Key_A, Qt::ShiftModifier, "TopMost" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // The second press finds the menu item checked and switches it off.
        QTest::keyClick(playlist, c.key, c.modifiers);
        EXPECT_EQ(setting(c.setting), "True");
        QTest::keyClick(playlist, c.key, c.modifiers);
        EXPECT_EQ(setting(c.setting), "False");
    }
}

TEST_F(MainWindowTest, LaterStartsCommandLineReplacesOrAppends)
{
    start();
    open();
    const std::string first = mp3("first.mp3");
    const std::string second = mp3("second.mp3");
    clearAudioLog();
    // A quoted path with no switch replaces the playlist and plays it; the play message carries
    // the window handle cut to 32 bits.
    CopyDataEvent plain(QByteArray::fromStdString("\"" + first + "\""));
    QApplication::sendEvent(window(), &plain);
    EXPECT_EQ(audioLog(IMPULSE_PLAY_FILE),
        std::vector<std::string> { "26 " + std::to_string(static_cast<int32_t>(window()->winId())) });
    clearAudioLog();
    // With "/ADD" the file is only appended: its title is asked for and nothing is played.
    CopyDataEvent adding(QByteArray::fromStdString("/ADD " + second));
    QApplication::sendEvent(window(), &adding);
    EXPECT_EQ(audioLog(IMPULSE_GET_TITLE), std::vector<std::string> { "13 " + second });
    EXPECT_TRUE(audioLog(IMPULSE_PLAY_FILE).empty());
}

}  // namespace
