// The main menu's commands through the real plug-in, fired as a user fires
// them: shortcuts pressed with the menu closed, the sub-menus of the skin's
// buttons picked with the keyboard, and the About and stream boxes.
#include "CopyDataEvent.h"
#include "FrameTestSupport.h"
#include "Impulses.h"
#include "UiFixture.h"
#include "model/Command.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

using namespace omx;
using omx::test::dataOf;
using omx::test::itemsOf;
using omx::test::textsOf;
using omx::test::UiFixture;

using Texts = std::vector<std::string>;
using Rows = std::vector<std::int32_t>;

class MenuCommandsTest : public UiFixture {
protected:
    std::filesystem::path music() const { return m_folder.path() / "music"; }
    // A started, shown window whose playlist holds "Title of a.mp3" .. the
    // names given, in that order, and nothing playing.
    void openWithPlaylist(const std::vector<std::string>& names = { "a.mp3", "b.mp3", "c.mp3", "d.mp3" })
    {
        std::filesystem::create_directories(music());
        for (const std::string& name : names)
            test::writeText(music() / name, "not really sound");
        start();
        open(names.empty() ? std::string() : "/ADD " + music().string());
        ASSERT_EQ(itemsOf(playlist()).ListCount(), static_cast<std::int32_t>(names.size()));
    }
    QWidget* playlist() const { return control("lstPlaylist"); }
    // Empties the playlist with Shift+C and adds music/ again, as a later
    // start with "/ADD" does.
    void refill()
    {
        press(Qt::Key_C, Qt::ShiftModifier);
        ASSERT_EQ(itemsOf(playlist()).ListCount(), 0);
        CopyDataEvent adding(QByteArray::fromStdString("/ADD " + music().string()));
        QApplication::sendEvent(window(), &adding);
    }
    static Texts titles(std::initializer_list<const char*> names)
    {
        Texts texts;
        for (const char* name : names)
            texts.push_back(std::string("Title of ") + name);
        return texts;
    }
    // A key as the window system delivers it: to the widget with the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : window(), key, modifiers);
    }
    // Clicks the skin button that opens a sub-menu and picks its item
    // `downs` steps below the header with the arrow keys.
    void pickFromButton(const QString& button, int downs)
    {
        bool shown = false;
        QTimer::singleShot(50, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                for (int i = 0; i < downs; ++i)
                    QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Return);
            }
        });
        click(button);
        ASSERT_TRUE(shown);
    }
    std::string scrollTitle() const { return control("picScrollText")->accessibleName().toStdString(); }
    // "Misc stuff": Select all, Select none, Invert selection.
    void selectNone() { pickFromButton(QStringLiteral("btnSkin(10)"), 2); }
    void invertSelection() { pickFromButton(QStringLiteral("btnSkin(10)"), 3); }
    // Exactly these rows selected, by clicks.
    void selectRows(const Rows& rows)
    {
        selectNone();
        for (const std::int32_t row : rows)
            QTest::mouseClick(playlist(), Qt::LeftButton, Qt::ControlModifier, test::rowPoint(playlist(), row));
        ASSERT_EQ(selectedRows(), rows);
    }
    Rows selectedRows() const
    {
        Rows rows;
        const ListItems& items = itemsOf(playlist());
        for (std::int32_t i = 0; i < items.ListCount(); ++i) {
            if (items.Selected(i))
                rows.push_back(i);
        }
        return rows;
    }
    QWidget* box(const char* name) const { return window()->findChild<QWidget*>(QString::fromLatin1(name)); }
    int boxCount(const char* name) const
    {
        return static_cast<int>(window()->findChildren<QWidget*>(QString::fromLatin1(name)).size());
    }
    // Closed boxes delete themselves from the event loop.
    void expectClosed(const char* name) const
    {
        EXPECT_TRUE(test::waitUntil([&] {
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return box(name) == nullptr;
        })) << name;
    }
    // Window activation arrives through the event loop.
    static bool focusReaches(QWidget* widget)
    {
        return test::waitUntil([&] {
            QApplication::processEvents();
            return QApplication::focusWidget() == widget;
        });
    }
    std::vector<QString> linesOf(QWidget* window) const
    {
        std::vector<QString> lines;
        for (const QLabel* label : window->findChildren<QLabel*>())
            lines.push_back(label->text());
        return lines;
    }
    // A skin control's pixels as drawn now.
    static QImage pixelsOf(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(MenuCommandsTest, RemoveCommandsActOnTheSelectionAsTheirRulesSay)
{
    openWithPlaylist();
    struct Case {
        const char* name;
        Rows selected;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Texts left;
    };
    const Case cases[] = {
        { "remove selected", { 1, 3 }, Qt::Key_Delete, {}, titles({ "a.mp3", "c.mp3" }) },
        { "remove with none selected", {}, Qt::Key_Delete, {}, titles({ "a.mp3", "b.mp3", "c.mp3", "d.mp3" }) },
        { "crop selected", { 1, 2 }, Qt::Key_Delete, Qt::ControlModifier, titles({ "b.mp3", "c.mp3" }) },
        { "crop with none selected", {}, Qt::Key_Delete, Qt::ControlModifier, {} },
        { "crop with all selected", { 0, 1, 2, 3 }, Qt::Key_Delete, Qt::ControlModifier,
            titles({ "a.mp3", "b.mp3", "c.mp3", "d.mp3" }) },
        { "clear all", { 2 }, Qt::Key_C, Qt::ShiftModifier, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refill();
        selectRows(c.selected);
        press(c.key, c.modifiers);
        EXPECT_EQ(textsOf(playlist()), c.left);
    }
}

TEST_F(MenuCommandsTest, RemoveDeadEntriesDropsDeletedFilesAndKeepsStreams)
{
    openWithPlaylist();
    press(Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClicks(box("txtAnswer"), "http://radio.example.org/live");
    QTest::keyClick(box("txtAnswer"), Qt::Key_Return);
    ASSERT_EQ(itemsOf(playlist()).ListCount(), 5);
    std::filesystem::remove(music() / "b.mp3");
    press(Qt::Key_Delete, Qt::AltModifier);
    Texts left = titles({ "a.mp3", "c.mp3", "d.mp3" });
    left.push_back("http://radio.example.org/live");
    EXPECT_EQ(textsOf(playlist()), left);
}

TEST_F(MenuCommandsTest, SelectionCommandsOnEmptyAndFilledLists)
{
    enum class Command { All, None, Invert };
    struct Case {
        const char* name;
        Command command;
        Rows before;
        Rows after;
    };
    const Case cases[] = {
        { "select all", Command::All, { 1 }, { 0, 1, 2, 3 } },
        { "select none", Command::None, { 1, 2 }, {} },
        { "invert", Command::Invert, { 0, 2 }, { 1, 3 } },
        { "invert with none selected", Command::Invert, {}, { 0, 1, 2, 3 } },
    };
    const auto run = [this](Command command) {
        if (command == Command::All)
            press(Qt::Key_A, Qt::ControlModifier);
        else if (command == Command::None)
            selectNone();
        else
            invertSelection();
    };
    openWithPlaylist();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectRows(c.before);
        run(c.command);
        EXPECT_EQ(selectedRows(), c.after);
        EXPECT_EQ(textsOf(playlist()).size(), 4u);
    }
    press(Qt::Key_C, Qt::ShiftModifier);
    for (const Command command : { Command::All, Command::None, Command::Invert }) {
        run(command);
        EXPECT_EQ(itemsOf(playlist()).ListCount(), 0);
        EXPECT_EQ(itemsOf(playlist()).SelCount(), 0);
    }
}

TEST_F(MenuCommandsTest, SkinShortcutsSwitchOnlyToAnotherExistingSkin)
{
    openWithPlaylist({});
    // Loading a skin shows every skin button again; a hidden one tells
    // whether anything was loaded.
    QWidget* play = control("btnSkin(4)");
    const QImage skinOne = pixelsOf(control("btnSkin(0)"));
    struct Case {
        const char* name;
        Qt::Key key;
        const char* skin;
        bool loaded;
    };
    const Case cases[] = {
        { "the skin in use", Qt::Key_1, "1", false },
        { "skin two", Qt::Key_2, "2", true },
        { "skin two again", Qt::Key_2, "2", false },
        // Two skins are compiled in: no item has the key of a third, as with
        // one skin there is none for Shift+2.
        { "a skin past the last", Qt::Key_3, "2", false },
        { "back to skin one", Qt::Key_1, "1", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play->hide();
        press(c.key, Qt::ShiftModifier);
        EXPECT_EQ(setting("Skin"), c.skin);
        EXPECT_EQ(play->isVisibleTo(window()), c.loaded);
        if (c.loaded && std::string(c.skin) == "2") {
            EXPECT_NE(pixelsOf(control("btnSkin(0)")), skinOne);
        }
    }
}

// The settings menu's "Zoom" is stored for the next start, which the title
// says; the zoom in effect (1 here) needs no restart.
TEST_F(MenuCommandsTest, ZoomIsChosenInTheSettingsMenuForTheNextStart)
{
    openWithPlaylist({});
    EXPECT_EQ(setting("Zoom"), "(none)");
    // Settings, its fourth item (Zoom), then the zoom's item.
    const auto pickZoom = [&](int zoom) {
        std::vector<Qt::Key> keys { Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
            Qt::Key_Right };
        keys.insert(keys.end(), zoom - 1, Qt::Key_Down);
        keys.push_back(Qt::Key_Return);
        pickFromMenu(keys);
    };
    pickZoom(2);
    EXPECT_EQ(setting("Zoom"), "2");
    EXPECT_EQ(scrollTitle(), "Zoom 2\u00D7 takes effect after a restart");
    QMetaObject::invokeMethod(window()->findChild<QObject*>(QStringLiteral("ScrollTimer")), "endNotice");

    pickZoom(1);
    EXPECT_EQ(setting("Zoom"), "1");
    EXPECT_EQ(scrollTitle(), window()->windowTitle().toStdString()) << "no notice for the zoom in effect";
}

// The playback menu's "ReplayGain" tells the audio cell the mode at once and
// keeps it for the next start; a first start writes no such key and plays
// at unity.
TEST_F(MenuCommandsTest, ReplayGainIsChosenInThePlaybackMenuAndKeptForTheNextStart)
{
    openWithPlaylist({});
    EXPECT_EQ(audioLog(IMPULSE_SET_REPLAY_GAIN), Texts { "51 0" });
    EXPECT_EQ(setting("ReplayGain"), "(none)");
    // Playback, its tenth item (ReplayGain), then the mode's item; a sub-menu
    // opens on its first item.
    const auto pickMode = [&](int mode) {
        std::vector<Qt::Key> keys { Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right };
        keys.insert(keys.end(), 9, Qt::Key_Down);
        keys.push_back(Qt::Key_Right);
        keys.insert(keys.end(), mode, Qt::Key_Down);
        keys.push_back(Qt::Key_Return);
        pickFromMenu(keys);
    };
    struct Case {
        int mode;
        const char* setting;
    };
    for (const Case c : { Case { 1, "Track" }, Case { 2, "Album" }, Case { 0, "Off" }, Case { 2, "Album" } }) {
        SCOPED_TRACE(c.setting);
        clearAudioLog();
        pickMode(c.mode);
        EXPECT_EQ(setting("ReplayGain"), c.setting);
        EXPECT_EQ(audioLog(IMPULSE_SET_REPLAY_GAIN), Texts { "51 " + std::to_string(c.mode) });
    }
}

TEST_F(MenuCommandsTest, TheStoredReplayGainModeIsSentAtStart)
{
    writeSettings("ReplayGain=album\n");
    start();
    EXPECT_EQ(audioLog(IMPULSE_SET_REPLAY_GAIN), Texts { "51 2" });
}

TEST_F(MenuCommandsTest, FrameCommandsAreSwitchesWhoseCheckMarkFollowsTheFrame)
{
    openWithPlaylist();
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int frame;
        int toggle;  // the skin toggle that mirrors the frame, or -1
    };
    const Case cases[] = {
        { "lyrics", Qt::Key_L, Qt::ControlModifier, 0, 1 },
        { "browser", Qt::Key_Insert, {}, 1, -1 },
        { "effects", Qt::Key_E, Qt::ControlModifier, 3, 2 },
        { "information", Qt::Key_I, Qt::ControlModifier, 4, 3 },
        { "search", Qt::Key_F, Qt::ControlModifier, 5, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* frame = control(QStringLiteral("picFrame(%1)").arg(c.frame));
        // The second press reads the check mark the first one set.
        for (const bool shown : { true, false }) {
            press(c.key, c.modifiers);
            EXPECT_EQ(frame->isVisible(), shown);
            EXPECT_EQ(playlist()->isVisible(), !shown);
        }
        if (c.toggle < 0)
            continue;
        // Opened by its skin toggle, the frame is closed by the shortcut.
        click(QStringLiteral("tglSkin(%1)").arg(c.toggle));
        EXPECT_TRUE(frame->isVisible());
        press(c.key, c.modifiers);
        EXPECT_FALSE(frame->isVisible());
    }
    // The browser closed by its command lists nothing.
    EXPECT_EQ(itemsOf(control("lstFilesAndFolders")).ListCount(), 0);
}

TEST_F(MenuCommandsTest, AboutShowsNameVersionLicenceAndLibrariesOnceAndCloses)
{
    openWithPlaylist({});
    press(Qt::Key_F1);
    QWidget* about = box("frmABOUT");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    const std::vector<QString> lines = linesOf(about);
    const auto has = [&](const QString& start) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
    };
    EXPECT_TRUE(has(QStringLiteral("Ombrix")));
    EXPECT_TRUE(has(QStringLiteral("Version %1.%2").arg(PROJECT_VERSION_MAJOR).arg(PROJECT_VERSION_MINOR)));
    for (const char* start :
        { "Licence: GPL-3.0-or-later", "FFmpeg: libavformat ", "libopenmpt 0.", "SoundTouch 2.", "PulseAudio " })
        EXPECT_TRUE(has(QString::fromLatin1(start))) << start;
    EXPECT_TRUE(has(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    // The main window's close button, in the skin in use, shape and all.
    EXPECT_EQ(pixelsOf(about->findChild<QWidget*>("btnClose")), pixelsOf(control("btnSkin(0)")));
    EXPECT_TRUE(about->findChild<QWidget*>("btnClose")->mask() == control("btnSkin(0)")->mask());

    press(Qt::Key_F1);
    EXPECT_EQ(boxCount("frmABOUT"), 1);
    QTest::keyClick(about, Qt::Key_Escape);
    expectClosed("frmABOUT");

    // In skin two, closed with its button.
    QTest::keyClick(playlist(), Qt::Key_2, Qt::ShiftModifier);
    QTest::keyClick(playlist(), Qt::Key_F1);
    about = box("frmABOUT");
    ASSERT_NE(about, nullptr);
    QWidget* close = about->findChild<QWidget*>("btnClose");
    EXPECT_EQ(pixelsOf(close), pixelsOf(control("btnSkin(0)")));
    EXPECT_TRUE(close->mask() == control("btnSkin(0)")->mask());
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    expectClosed("frmABOUT");
}

TEST_F(MenuCommandsTest, AddStreamsTakesOnlyStreamAddressesAndKeepsTheBoxOpenOtherwise)
{
    openWithPlaylist({ "a.mp3" });
    QTest::mouseClick(playlist(), Qt::LeftButton, {}, test::rowPoint(playlist(), 0));
    struct Case {
        const char* typed;
        const char* added;  // null: refused
    };
    const Case cases[] = {
        { "", nullptr },
        { "radio.example.org/live", nullptr },
        { "file:///tmp/a.mp3", nullptr },
        { "rtsp://radio.example.org/live", nullptr },
        { "http://", nullptr },
        { "http:radio.example.org", nullptr },
        { "http://radio.example.org:8000/live", "http://radio.example.org:8000/live" },
        { " HTTPS://Radio.Example.org/A ", "https://Radio.Example.org/A" },
        { "Ftp://files.example.org/x.mp3", "ftp://files.example.org/x.mp3" },
    };
    Texts expected = titles({ "a.mp3" });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::keyClick(playlist(), Qt::Key_Insert, Qt::ControlModifier);
        auto* answer = qobject_cast<QLineEdit*>(box("txtAnswer"));
        ASSERT_NE(answer, nullptr);
        // The box is activated and takes the keys.
        EXPECT_TRUE(focusReaches(answer));
        // Asked again from the main window, the open box comes forward.
        window()->activateWindow();
        ASSERT_TRUE(focusReaches(playlist()));
        QTest::keyClick(playlist(), Qt::Key_Insert, Qt::ControlModifier);
        ASSERT_EQ(boxCount("frmAddStreams"), 1);
        EXPECT_TRUE(focusReaches(answer));
        answer->clear();
        QTest::keyClicks(answer, QString::fromLatin1(c.typed));
        // Keys typed in the box stay there: Del does not remove the
        // playlist's selected item.
        QTest::keyClick(answer, Qt::Key_Delete);
        QTest::keyClick(answer, Qt::Key_Return);
        if (c.added == nullptr) {
            ASSERT_NE(box("frmAddStreams"), nullptr);
            EXPECT_FALSE(qobject_cast<QLabel*>(box("lblRefusal"))->text().isEmpty());
            QTest::keyClick(answer, Qt::Key_Escape);
        } else {
            expected.emplace_back(c.added);
        }
        expectClosed("frmAddStreams");
        EXPECT_EQ(textsOf(playlist()), expected);
        // The main window has the keys again.
        ASSERT_TRUE(focusReaches(playlist()));
    }
    Texts data = { (music() / "a.mp3").string() };
    data.insert(data.end(), expected.begin() + 1, expected.end());
    EXPECT_EQ(dataOf(playlist()), data);
}

// What an undo brings back: the items in their order and the current one.
struct PlaylistShot {
    Texts texts;
    Texts data;
    std::int32_t current = -1;
};

class PlaylistUndoTest : public MenuCommandsTest {
protected:
    std::filesystem::path extra() const { return m_folder.path() / "extra"; }
    QWidget* browser() const { return control("lstFilesAndFolders"); }
    PlaylistShot shot() const { return { textsOf(playlist()), dataOf(playlist()), itemsOf(playlist()).ListCurrent() }; }
    void expectShot(const PlaylistShot& want) const
    {
        const PlaylistShot now = shot();
        EXPECT_EQ(now.texts, want.texts);
        EXPECT_EQ(now.data, want.data);
        EXPECT_EQ(now.current, want.current);
    }
    // The data lines of the stored playlist file.
    Texts storedData() const
    {
        std::istringstream text(test::readText(uiFolder() / "Dovide.Lumidor.omx"));
        Texts lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line.substr(0, line.find('\r')));
        Texts data;
        for (std::size_t i = 4; i < lines.size(); i += 2)
            data.push_back(lines[i]);
        return data;
    }
    std::int32_t browserRow(const std::string& text) const
    {
        const Texts texts = textsOf(browser());
        return static_cast<std::int32_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
    }
    // The browser's context menu "Add selected" on one folder; the folder
    // comes in over several event-loop turns.
    void addFolderFromBrowser(const std::string& row)
    {
        press(Qt::Key_Insert);
        QTest::mouseClick(browser(), Qt::LeftButton, Qt::ControlModifier, test::rowPoint(browser(), browserRow(row)));
        QTimer::singleShot(50, [] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Return);
            }
        });
        QTest::mousePress(browser(), Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(browser(), Qt::RightButton, {}, QPoint(10, 10));
        ASSERT_TRUE(test::waitUntil([&] {
            QApplication::processEvents();
            return !control("picFrame(1)")->isVisible();
        }));
    }
    void dropFiles(const std::vector<std::string>& names) const
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const std::string& name : names)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString((extra() / name).string())));
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window(), &drop);
    }
    void secondStart(const std::string& commandLine) const
    {
        CopyDataEvent event(QByteArray::fromStdString(commandLine));
        QApplication::sendEvent(window(), &event);
    }
};

TEST_F(PlaylistUndoTest, EveryChangeOfThePlaylistIsUndoneAndRedoneToTheExactList)
{
    for (const char* name : { "e.mp3", "f.mp3", "folder/g.mp3", "folder/h.mp3", "i.mp3", "j.mp3" }) {
        std::filesystem::create_directories((extra() / name).parent_path());
        test::writeText(extra() / name, "not really sound");
    }
    writeSettings("LastDir=" + extra().string() + "/\n");
    openWithPlaylist();
    test::doubleClickRow(playlist(), 2);
    ASSERT_EQ(itemsOf(playlist()).ListCurrent(), 2);
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        { "remove selected",
            [&] {
                selectRows({ 1 });
                press(Qt::Key_Delete);
            } },
        { "add a file from the browser",
            [&] {
                press(Qt::Key_Insert);
                test::doubleClickRow(browser(), browserRow("e.mp3"));
            } },
        { "add a folder from the browser", [&] { addFolderFromBrowser("[folder]"); } },
        { "add a stream",
            [&] {
                press(Qt::Key_Insert, Qt::ControlModifier);
                QTest::keyClicks(box("txtAnswer"), "http://radio.example.org/live");
                QTest::keyClick(box("txtAnswer"), Qt::Key_Return);
                expectClosed("frmAddStreams");
                ASSERT_TRUE(focusReaches(playlist()));
            } },
        { "drop files",
            [&] {
                dropFiles({ "i.mp3", "j.mp3" });
            } },
        { "crop selected",
            [&] {
                selectRows({ 0, 2, 3, 5, 6, 7, 8 });
                press(Qt::Key_Delete, Qt::ControlModifier);
            } },
        { "remove dead entries",
            [&] {
                std::filesystem::remove(music() / "d.mp3");
                press(Qt::Key_Delete, Qt::AltModifier);
            } },
        { "a later start adds", [&] { secondStart("/ADD " + extra().string()); } },
        { "clear all", [&] { press(Qt::Key_C, Qt::ShiftModifier); } },
        { "a later start replaces", [&] { secondStart(music().string()); } },
    };
    std::vector<PlaylistShot> before;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        before.push_back(shot());
        step.run();
        ASSERT_NE(textsOf(playlist()), before.back().texts);
    }
    const PlaylistShot last = shot();
    for (std::size_t k = std::size(steps); k-- > 0;) {
        SCOPED_TRACE(steps[k].name);
        press(Qt::Key_Z, Qt::ControlModifier);
        expectShot(before[k]);
    }
    // The saver follows the list as undone.
    EXPECT_TRUE(test::waitUntil([&] {
        QApplication::processEvents();
        return storedData() == before.front().data;
    }));
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(steps[k].name);
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        expectShot(k + 1 < std::size(steps) ? before[k + 1] : last);
    }
    // The same through the "Misc" menu: Undo and Redo below its separator.
    pickFromButton(QStringLiteral("btnSkin(10)"), 4);
    expectShot(before.back());
    pickFromButton(QStringLiteral("btnSkin(10)"), 5);
    expectShot(last);
}

TEST_F(PlaylistUndoTest, UndoAndRedoAreGreyedWhileThereIsNothingToTakeBackOrPutBack)
{
    openWithPlaylist({});
    // Picks the "Misc" menu's item; true when it was greyed: a greyed item
    // runs nothing and leaves its menu open.
    const auto greyed = [this](int downs) {
        bool open = false;
        QTimer::singleShot(50, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                for (int i = 0; i < downs; ++i)
                    QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Return);
                open = QApplication::activePopupWidget() != nullptr;
                if (open)
                    QTest::keyClick(popup, Qt::Key_Escape);
            }
        });
        click(QStringLiteral("btnSkin(10)"));
        return open;
    };
    constexpr int kUndo = 4;
    constexpr int kRedo = 5;
    EXPECT_TRUE(greyed(kUndo));
    EXPECT_TRUE(greyed(kRedo));
    test::writeText(music() / "a.mp3", "not really sound");
    secondStart("/ADD " + music().string());
    EXPECT_TRUE(greyed(kRedo));
    EXPECT_FALSE(greyed(kUndo));
    EXPECT_EQ(itemsOf(playlist()).ListCount(), 0);
    EXPECT_TRUE(greyed(kUndo));
    EXPECT_FALSE(greyed(kRedo));
    EXPECT_EQ(itemsOf(playlist()).ListCount(), 1);
}

}  // namespace

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Every shortcut of the menu but Exit's: the command table's and the skins'.
std::vector<Key> everyMenuShortcut()
{
    std::vector<const char*> shortcuts { "Shift+1", "Shift+2" };
    for (const CommandEntry& entry : kCommandTable) {
        // Alt+F4 would end the player; a window manager takes it anyway.
        if (entry.shortcut != nullptr && entry.command != Command::Quit)
            shortcuts.push_back(entry.shortcut);
    }
    std::vector<Key> keys;
    for (const char* shortcut : shortcuts) {
        QString text = QString::fromLatin1(shortcut);
        // The menu writes Insert out; Qt's key names shorten it.
        text.replace(QStringLiteral("Insert"), QStringLiteral("Ins"));
        const QKeyCombination combination = QKeySequence::fromString(text, QKeySequence::PortableText)[0];
        EXPECT_NE(combination.key(), Qt::Key_unknown) << shortcut;
        keys.push_back({ combination.key(), combination.keyboardModifiers() });
    }
    return keys;
}

// The text a line edit of its own holds after the key, from "abc".
QString editedAlone(const Key& key)
{
    QLineEdit alone;
    alone.setText(QStringLiteral("abc"));
    alone.setCursorPosition(1);
    QTest::keyClick(&alone, key.key, key.modifiers);
    return alone.text();
}

}  // namespace

// Each menu shortcut typed into a text box either edits its text, as it
// would in a box of its own, or runs a command that leaves the playlist be:
// the items, their selection and the stored file stay as they were.
TEST_F(MenuCommandsTest, MenuShortcutsTypedIntoTextBoxesLeaveThePlaylistAlone)
{
    openWithPlaylist();
    selectRows({ 1, 2 });
    const std::filesystem::path stored = uiFolder() / "Dovide.Lumidor.omx";
    ASSERT_TRUE(test::waitUntil([&] {
        QApplication::processEvents();
        return test::readText(stored).find("d.mp3") != std::string::npos;
    }));
    const std::string storedBefore = test::readText(stored);
    const Texts textsBefore = textsOf(playlist());
    // Opens the box if a key closed it, and gives it the focus.
    struct TextBox {
        const char* name;
        std::function<QWidget*()> open;
    };
    const TextBox boxes[] = {
        { "search box",
            [&]() -> QWidget* {
                if (!control("picFrame(5)")->isVisible())
                    press(Qt::Key_F, Qt::ControlModifier);
                return control("txt_SearchFilter");
            } },
        { "lyrics box",
            [&]() -> QWidget* {
                if (!control("picFrame(0)")->isVisible())
                    press(Qt::Key_L, Qt::ControlModifier);
                return control("txtLyrics");
            } },
        { "stream address box",
            [&]() -> QWidget* {
                if (box("txtAnswer") == nullptr)
                    press(Qt::Key_Insert, Qt::ControlModifier);
                return box("txtAnswer");
            } },
    };
    for (const TextBox& textBox : boxes) {
        for (const Key& key : everyMenuShortcut()) {
            SCOPED_TRACE(
                std::string(textBox.name) + " " + QKeySequence(key.key | key.modifiers).toString().toStdString());
            QWidget* target = textBox.open();
            ASSERT_NE(target, nullptr);
            target->activateWindow();
            target->setFocus();
            ASSERT_TRUE(focusReaches(target));
            auto* line = qobject_cast<QLineEdit*>(target);
            if (line != nullptr) {
                line->setText(QStringLiteral("abc"));
                line->setCursorPosition(1);
            }
            const QString text = line != nullptr ? QString() : qobject_cast<QPlainTextEdit*>(target)->toPlainText();
            QTest::keyClick(target, key.key, key.modifiers);
            QApplication::processEvents();
            if (line != nullptr)
                EXPECT_EQ(line->text(), editedAlone(key));
            else
                EXPECT_EQ(qobject_cast<QPlainTextEdit*>(target)->toPlainText(), text);
            EXPECT_EQ(textsOf(playlist()), textsBefore);
            EXPECT_EQ(selectedRows(), (Rows { 1, 2 }));
            EXPECT_EQ(test::readText(stored), storedBefore);
            if (QWidget* about = box("frmABOUT")) {
                about->close();
                expectClosed("frmABOUT");
            }
        }
    }
}
