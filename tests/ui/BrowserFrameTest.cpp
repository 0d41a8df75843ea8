// The file browser frame through the real plug-in: listing folders and the
// volumes, its keys, double click, the context menu, and adding trees in
// order, hidden files included, stopped by Esc.
#include "FrameTestSupport.h"
#include "Impulses.h"
#include "UiFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace omx;
using omx::test::dataOf;
using omx::test::itemsOf;
using omx::test::textsOf;
using omx::test::UiFixture;

using Texts = std::vector<std::string>;

// Fixture for the browser-frame tests. The constructor builds a music tree, and the helpers drive
// the browser list with QTest. Results are read back from the stored settings, the list's rows and
// the audio log of IMPULSE_GET_TITLE requests.
class BrowserFrameTest : public UiFixture {
protected:
    // music/ holds a.mp3, .hidden.mp3, notes.txt, x/b.mp3, x/y/c.mp3,
    // z/d.mp3 and .secret/e.mp3, and x/loop, a link back to music/.
    BrowserFrameTest()
    {
        // The tree includes a hidden file, a hidden folder and a non-".mp3" file, which the first
        // test expects the listing to leave out.
        for (const char* name :
            { "a.mp3", ".hidden.mp3", "notes.txt", "x/b.mp3", "x/y/c.mp3", "z/d.mp3", ".secret/e.mp3" })
            file(name);
        // x/loop points back to music/, making a cycle. The recursive add case expects no path
        // through it, so adding a tree must not descend into this link.
        std::filesystem::create_directory_symlink(music(), music() / "x" / "loop");
    }
    // Creates any missing parent folders, then writes placeholder text rather than real audio, and
    // returns the full path. The deep-folder test also uses it to add its own file.
    std::string file(const std::string& name) const
    {
        const auto path = music() / name;
        std::filesystem::create_directories(path.parent_path());
        test::writeText(path, "not really sound");
        return path.string();
    }
    std::filesystem::path music() const { return m_folder.path() / "music"; }
    // The folders the frame stores in "LastDir", and the data it gives folder rows, end with a
    // slash, so comparisons use this form.
    std::string musicSlash() const { return music().string() + "/"; }

    // Opens the browser with the Insert shortcut, the menu closed.
    void openBrowserAt(const std::string& lastDir)
    {
        // The settings are written before start(), so the plug-in reads "LastDir" when it loads.
        writeSettings("LastDir=" + lastDir + "\n");
        start();
        open();
        // Insert pressed on the playlist opens frame 1, the browser.
        QTest::keyClick(control("lstPlaylist"), Qt::Key_Insert);
        ASSERT_TRUE(control("picFrame(1)")->isVisible());
    }
    QWidget* browser() const { return control("lstFilesAndFolders"); }
    void key(Qt::Key pressed) const { QTest::keyClick(browser(), pressed); }
    // Pass Qt::ControlModifier to add a row to the selection instead of replacing it.
    void clickRow(std::int32_t index, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseClick(browser(), Qt::LeftButton, modifiers, test::rowPoint(browser(), index));
    }
    // Right-presses the list and runs `inMenu` once its context menu shows.
    void contextMenu(const std::function<void(QWidget*)>& inMenu) const
    {
        // Stays false if no popup is active when the timer fires, and the EXPECT_TRUE at the end
        // then fails.
        bool shown = false;
        // The timer is armed before the press, so `inMenu` runs while the menu is open even if
        // showing it keeps the mouse calls from returning until it closes.
        QTimer::singleShot(50, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                inMenu(popup);
            }
        });
        QTest::mousePress(browser(), Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(browser(), Qt::RightButton, {}, QPoint(10, 10));
        EXPECT_TRUE(shown);
    }
    // The context menu's "Add selected" (its first item after the header).
    void addSelected()
    {
        contextMenu([](QWidget* popup) {
            // Down moves from the header to the first item, and Return triggers it.
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
        });
        // Adding closes the frame, so the test waits for frame 1 to hide before reading the log.
        ASSERT_TRUE(test::waitUntil([&] {
            QApplication::processEvents();
            return !control("picFrame(1)")->isVisible();
        }));
    }
    // Returns the first row whose text matches, or -1 when there is none.
    std::int32_t rowOf(const std::string& text) const
    {
        const Texts texts = textsOf(browser());
        const auto found = std::find(texts.begin(), texts.end(), text);
        return found == texts.end() ? -1 : static_cast<std::int32_t>(found - texts.begin());
    }
    std::vector<std::string> titlesAsked() const
    {
        std::vector<std::string> paths;
        for (const std::string& line : audioLog(IMPULSE_GET_TITLE))
            paths.push_back(std::filesystem::path(line.substr(3)).lexically_relative(music()).string());
        return paths;
    }
};

TEST_F(BrowserFrameTest, AFolderListsItsParentFirstThenVisibleFoldersAndPlayableFiles)
{
    openBrowserAt(musicSlash());
    // Order: "[.]", the parent "[..]", visible folders, then playable files. ".hidden.mp3",
    // ".secret" and notes.txt are absent.
    EXPECT_EQ(textsOf(browser()), (Texts { "[.]", "[..]", "[x]", "[z]", "a.mp3" }));
    const std::string parent = m_folder.withSlash();
    EXPECT_EQ(
        dataOf(browser()), (Texts { "", parent, musicSlash() + "x/", musicSlash() + "z/", musicSlash() + "a.mp3" }));
    const ListItems& items = itemsOf(browser());
    // Image 0 is for "[.]", 1 for "[..]" and folder rows, and 2 for files.
    EXPECT_EQ((std::vector<std::int32_t> {
                  items.ImageIndex(0), items.ImageIndex(1), items.ImageIndex(3), items.ImageIndex(4) }),
        (std::vector<std::int32_t> { 0, 1, 1, 2 }));
    // "[..]" starts selected, so Enter goes up.
    EXPECT_EQ(items.ListIndex(), 1);
    EXPECT_TRUE(items.Selected(1));
    key(Qt::Key_Return);
    // Going up stores the parent folder, with its slash, as "LastDir".
    EXPECT_EQ(setting("LastDir"), parent);
    EXPECT_NE(rowOf("[music]"), -1);

    // The command is a switch: closing empties the list, opening lists
    // "LastDir" again.
    QTest::keyClick(browser(), Qt::Key_Insert);
    EXPECT_FALSE(control("picFrame(1)")->isVisible());
    EXPECT_EQ(itemsOf(browser()).ListCount(), 0);
    QTest::keyClick(control("lstPlaylist"), Qt::Key_Insert);
    EXPECT_NE(rowOf("[music]"), -1);
    key(Qt::Key_Escape);
    EXPECT_FALSE(control("picFrame(1)")->isVisible());
}

// At "/" the second row is not "[..]". Backspace climbs to the volume list, and a second Backspace
// leaves it unchanged.
TEST_F(BrowserFrameTest, TheRootHasNoParentAndBackspaceClimbsToTheVolumesWhereItStops)
{
    openBrowserAt("/");
    Texts root = textsOf(browser());
    ASSERT_GE(root.size(), 2u);
    EXPECT_EQ(root[0], "[.]");
    EXPECT_NE(root[1], "[..]");
    key(Qt::Key_Backspace);
    // An empty "LastDir" stands for the volume list.
    EXPECT_EQ(setting("LastDir"), "");
    const Texts volumes = textsOf(browser());
    ASSERT_FALSE(volumes.empty());
    // The first volume reads either "[/]" or "[/ " followed by more text.
    EXPECT_TRUE(volumes[0] == "[/]" || volumes[0].starts_with("[/ ")) << volumes[0];
    EXPECT_EQ(dataOf(browser())[0], "/");
    key(Qt::Key_Backspace);
    EXPECT_EQ(textsOf(browser()), volumes);
    // Enter on the first volume lists its root.
    key(Qt::Key_Return);
    EXPECT_EQ(setting("LastDir"), "/");
}

// Where the browser opens. In the texts "~" stands for the test's folder,
// whose "home" is the home folder; a null folder is the volume list.
struct OpenCase {
    const char* name;
    const char* settings;
    const char* musicDir;  // XDG_MUSIC_DIR in "user-dirs.dirs", "" for none
    const char* opens;
};

// Lets gtest print a parameter by its case name.
void PrintTo(const OpenCase& row, std::ostream* out)
{
    *out << row.name;
}

class BrowserOpensTest : public BrowserFrameTest, public testing::WithParamInterface<OpenCase> {
protected:
    // Replaces every "~" with the test folder, e.g. "~/music/x/" becomes "<folder>/music/x/".
    std::string expand(std::string text) const
    {
        for (std::size_t at = text.find('~'); at != std::string::npos; at = text.find('~'))
            text.replace(at, 1, m_folder.path().string());
        return text;
    }
};

TEST_P(BrowserOpensTest, AtAnExistingFolderWithAWayUp)
{
    const OpenCase& c = GetParam();
    std::filesystem::create_directories(m_folder.path() / "home");
    // HOME points at <folder>/home, which is where FirstStartWithoutAMusicFolder expects the
    // browser to open.
    setenv("HOME", (m_folder.path() / "home").c_str(), 1);
    // The file is written under XDG_CONFIG_HOME, which must already be set in the environment,
    // since getenv's result is used directly.
    if (*c.musicDir != 0)
        test::writeText(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "user-dirs.dirs",
            "XDG_MUSIC_DIR=\"" + expand(c.musicDir) + "\"\n");
    writeSettings(expand(c.settings));
    start();
    open();
    QTest::keyClick(control("lstPlaylist"), Qt::Key_Insert);
    ASSERT_TRUE(control("picFrame(1)")->isVisible());
    const Texts texts = textsOf(browser());
    ASSERT_GE(texts.size(), 2u);
    if (c.opens == nullptr) {
        EXPECT_EQ(setting("LastDir"), "");
        EXPECT_TRUE(texts[0] == "[/]" || texts[0].starts_with("[/ ")) << texts[0];
        return;
    }
    EXPECT_EQ(setting("LastDir"), expand(c.opens));
    EXPECT_EQ(texts[0], "[.]");
    EXPECT_EQ(texts[1], "[..]");
    // Enter goes up from there.
    key(Qt::Key_Return);
    // Two parent_path calls are needed because the expected folder ends with a slash: "~/music/x/"
    // gives "~/music/x", then "~/music", then "/" is appended.
    EXPECT_EQ(setting("LastDir"), std::filesystem::path(expand(c.opens)).parent_path().parent_path().string() + "/");
}

// A missing folder opens at its nearest existing ancestor: x/gone/deeper/ opens ~/music/x/, and
// ~/gone opens ~/. A relative "music" and a first start use the music folder. An empty "LastDir"
// opens the volumes.
INSTANTIATE_TEST_SUITE_P(Start, BrowserOpensTest,
    testing::Values(OpenCase { "GoneFolder", "LastDir=~/music/x/gone/deeper/\n", "", "~/music/x/" },
        OpenCase { "GoneFolderWithoutSlash", "LastDir=~/gone\n", "~/music", "~/" },
        OpenCase { "FirstStart", "", "~/music", "~/music/" },
        OpenCase { "FirstStartWithoutAMusicFolder", "", "~/nothing", "~/home/" },
        OpenCase { "NoPath", "LastDir=music\n", "~/music", "~/music/" },
        OpenCase { "VolumesLast", "LastDir=\n", "~/music", nullptr }),
    [](const testing::TestParamInfo<OpenCase>& row) { return std::string(row.param.name); });

// The folder is removed while the frame is closed. Reopening then climbs to the nearest folder
// that still exists, music/.
TEST_F(BrowserFrameTest, AFolderGoneWhileTheFrameWasClosedOpensItsParent)
{
    openBrowserAt(musicSlash() + "x/y/");
    QTest::keyClick(browser(), Qt::Key_Insert);
    std::filesystem::remove_all(music() / "x");
    QTest::keyClick(control("lstPlaylist"), Qt::Key_Insert);
    EXPECT_EQ(setting("LastDir"), musicSlash());
    EXPECT_EQ(textsOf(browser()), (Texts { "[.]", "[..]", "[z]", "a.mp3" }));
}

TEST_F(BrowserFrameTest, DoubleClickOnAFileAddsItWithItsTagTitleAndCloses)
{
    openBrowserAt(musicSlash());
    clearAudioLog();
    // Row 4 is "a.mp3", after "[.]", "[..]", "[x]" and "[z]".
    test::doubleClickRow(browser(), 4);
    EXPECT_EQ(titlesAsked(), Texts { "a.mp3" });
    // The "Title of" text comes from the test audio cell's title answer.
    EXPECT_EQ(textsOf(control("lstPlaylist")), Texts { "Title of a.mp3" });
    EXPECT_FALSE(control("picFrame(1)")->isVisible());
    EXPECT_TRUE(control("lstPlaylist")->isVisible());
}

TEST_F(BrowserFrameTest, AFolderDeeperThan254CharactersIsListedReopenedAndAdded)
{
    // The two names add 200 + 1 + 120 = 321 characters below music/.
    const std::string outer(200, 'd');
    const std::string inner(120, 'e');
    file(outer + "/" + inner + "/song.mp3");
    openBrowserAt(musicSlash());
    for (const std::string& folder : { outer, inner }) {
        const std::int32_t row = rowOf("[" + folder + "]");
        ASSERT_NE(row, -1);
        test::doubleClickRow(browser(), row);
    }
    const Texts deep { "[.]", "[..]", "song.mp3" };
    EXPECT_EQ(textsOf(browser()), deep);
    // F5 relists the folder, and Insert twice closes and reopens it. Both must keep the deep
    // listing.
    key(Qt::Key_F5);
    EXPECT_EQ(textsOf(browser()), deep);
    QTest::keyClick(browser(), Qt::Key_Insert);
    QTest::keyClick(control("lstPlaylist"), Qt::Key_Insert);
    EXPECT_EQ(textsOf(browser()), deep);
    clearAudioLog();
    test::doubleClickRow(browser(), 2);
    EXPECT_EQ(titlesAsked(), Texts { outer + "/" + inner + "/song.mp3" });
}

TEST_F(BrowserFrameTest, AddSelectedIsDisabledForTheParentAloneAndSkipsItAmongOthers)
{
    openBrowserAt(musicSlash());
    bool stillOpen = false;
    // With only "[..]" selected, "Add selected" is disabled, so Return leaves the menu open and
    // Esc closes it.
    contextMenu([&](QWidget* popup) {
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        stillOpen = QApplication::activePopupWidget() != nullptr;
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(control("picFrame(1)")->isVisible());

    // With "[..]" also selected, adding skips the parent and takes only z/d.mp3.
    clickRow(3, Qt::ControlModifier);  // "[z]" beside "[..]"
    clearAudioLog();
    addSelected();
    EXPECT_EQ(titlesAsked(), Texts { "z/d.mp3" });
}

struct RecurseCase {
    const char* recurse;
    Texts added;
};

void PrintTo(const RecurseCase& row, std::ostream* out)
{
    *out << "RecurseSubdirs=" << row.recurse;
}

class AddFolderTest : public BrowserFrameTest, public testing::WithParamInterface<RecurseCase> { };

TEST_P(AddFolderTest, TakesSubfoldersFirstAndHiddenFilesToo)
{
    // "LastDir" is the test folder, so "[music]" is a row and can be selected on its own.
    writeSettings("LastDir=" + m_folder.withSlash() + "\nRecurseSubdirs=" + GetParam().recurse + "\n");
    start();
    open();
    QTest::keyClick(control("lstPlaylist"), Qt::Key_Insert);
    ASSERT_NE(rowOf("[music]"), -1);
    clickRow(rowOf("[music]"));
    clearAudioLog();
    addSelected();
    EXPECT_EQ(titlesAsked(), GetParam().added);
    // When the add ends, the progress label hides and the list is enabled again.
    EXPECT_FALSE(control("lblFrameAddPathName")->isVisible());
    EXPECT_TRUE(browser()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Recurse, AddFolderTest,
    testing::Values(
        RecurseCase { "True", { ".secret/e.mp3", "x/y/c.mp3", "x/b.mp3", "z/d.mp3", ".hidden.mp3", "a.mp3" } },
        RecurseCase { "False", { ".hidden.mp3", "a.mp3" } }),
    [](const testing::TestParamInfo<RecurseCase>& row) { return std::string(row.param.recurse); });

TEST_F(BrowserFrameTest, RecurseSubdirsIsASwitchInTheContextMenu)
{
    openBrowserAt(musicSlash());
    // Down twice and Return toggles the third menu item. The first toggle stores "False", so with
    // no stored value the switch starts on.
    for (const char* stored : { "False", "True" }) {
        contextMenu([](QWidget* popup) {
            for (Qt::Key pressed : { Qt::Key_Down, Qt::Key_Down, Qt::Key_Return })
                QTest::keyClick(popup, pressed);
        });
        EXPECT_EQ(setting("RecurseSubdirs"), stored);
    }
}

TEST_F(BrowserFrameTest, ABigTreeComesInWhileTheWindowAnswersAndEscStopsIt)
{
    // 40 folders of 100 files each, 4000 files in all, under x/big.
    constexpr int kFolders = 40;
    constexpr int kFiles = 100;
    for (int f = 0; f < kFolders; ++f) {
        const auto folder = music() / "x" / "big" / ("f" + std::to_string(100 + f));
        std::filesystem::create_directories(folder);
        for (int i = 0; i < kFiles; ++i)
            test::writeText(folder / (std::to_string(1000 + i) + ".mp3"), "x");
    }
    openBrowserAt(musicSlash());
    // Row 2 is "[x]".
    clickRow(2);  // "[x]" alone
    QLabel* progress = qobject_cast<QLabel*>(control("lblFrameAddPathName"));
    contextMenu([](QWidget* popup) {
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    // The label moves on from folder to folder while the event loop runs.
    std::vector<QString> shown;
    // At least three different successive label texts show that the add is handing control back to
    // the event loop while it runs.
    ASSERT_TRUE(test::waitUntil([&] {
        QApplication::processEvents();
        if (shown.empty() || shown.back() != progress->text())
            shown.push_back(progress->text());
        return shown.size() >= 3;
    }));
    EXPECT_TRUE(progress->isVisible());
    EXPECT_FALSE(browser()->isEnabled());
    // Esc goes to the focused widget, or to the window if nothing has focus.
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window(), Qt::Key_Escape);
    const std::size_t added = audioLog(IMPULSE_GET_TITLE).size();
    EXPECT_GT(added, 0u);
    // Fewer titles than the 4000 files under x/big shows the add stopped early.
    EXPECT_LT(added, static_cast<std::size_t>(kFolders * kFiles));
    EXPECT_FALSE(control("picFrame(1)")->isVisible());
    EXPECT_FALSE(progress->isVisible());
    // After 100 ms with no new title requests, the add has stopped. Every title asked became a
    // playlist item.
    QTest::qWait(100);
    EXPECT_EQ(audioLog(IMPULSE_GET_TITLE).size(), added);
    EXPECT_EQ(itemsOf(control("lstPlaylist")).ListCount(), static_cast<std::int32_t>(added));
}

}  // namespace
