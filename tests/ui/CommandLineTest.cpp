// Command lines of the first start and of later starts, against a stored
// playlist of one item, with the recording audio cell (".mp3" files play).
// What the playlist holds is read from the stored playlist file, which the
// window writes when it unloads.
#include "CopyDataEvent.h"
#include "Impulses.h"
#include "UiFixture.h"

#include <QApplication>
#include <QTest>

#include <sstream>

namespace {

using namespace omx;
using omx::test::UiFixture;

struct CommandLineCase {
    const char* name;
    const char* settings;
    bool atStartup;
    // "<music>" stands for the music folder.
    std::string commandLine;
    std::vector<std::string> items;  // file names, in order
    std::size_t plays;
};

class CommandLineTest : public UiFixture, public testing::WithParamInterface<CommandLineCase> {
protected:
    std::string music() const { return (m_folder.path() / "music").string(); }
    // The data lines of the stored playlist, as file names.
    std::vector<std::string> storedItems() const
    {
        std::istringstream text(test::readText(uiFolder() / "Dovide.Lumidor.omx"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line.substr(0, line.find('\r')));
        std::vector<std::string> names;
        for (std::size_t i = 4; i < lines.size(); i += 2)
            names.push_back(std::filesystem::path(lines[i]).filename().string());
        return names;
    }
};

TEST_P(CommandLineTest, AddsReplacesOrKeepsThePlaylist)
{
    const CommandLineCase& c = GetParam();
    for (const char* name : { "x.mp3", "y.mp3", "deeper/z.mp3", "notes.txt" }) {
        std::filesystem::create_directories((m_folder.path() / "music" / name).parent_path());
        test::writeText(m_folder.path() / "music" / name, "sound");
    }
    std::filesystem::create_directories(m_folder.path() / "music" / "empty");
    test::writeText(uiFolder() / "Dovide.Lumidor.omx", "OMX v1.1\r\n 1 \r\n 0 \r\nStored\r\n/stored.mp3\r\n");
    writeSettings(c.settings);
    std::string line = c.commandLine;
    for (auto at = line.find("<music>"); at != std::string::npos; at = line.find("<music>"))
        line.replace(at, 7, music());
    start();
    open(c.atStartup ? line : std::string());
    if (!c.atStartup) {
        CopyDataEvent event(QByteArray::fromStdString(line));
        QApplication::sendEvent(window(), &event);
    }
    EXPECT_EQ(audioLog(IMPULSE_PLAY_FILE).size(), c.plays);
    Variant quit = false;
    Variant unused = 0;
    send(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, quit, unused);
    EXPECT_EQ(storedItems(), c.items);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest,
    testing::Values(CommandLineCase { "EmptyShowsTheStoredPlaylist", "", true, "", { "stored.mp3" }, 0 },
        CommandLineCase { "EmptyPlaysAtStartup", "PlayAtStartup=True\n", true, "", { "stored.mp3" }, 1 },
        // Its own files, not the sub-folder's.
        CommandLineCase { "AddQuotedFolder", "", true, "/ADD \"<music>\"", { "stored.mp3", "x.mp3", "y.mp3" }, 0 },
        CommandLineCase { "PlainFileReplaces", "", true, "<music>/x.mp3", { "x.mp3" }, 1 },
        CommandLineCase { "LaterPlainFileReplacesAndPlays", "", false, "<music>/x.mp3", { "x.mp3" }, 1 },
        CommandLineCase { "LaterAddAppendsInAnyCase", "", false, "/aDd <music>/x.mp3", { "stored.mp3", "x.mp3" }, 0 },
        CommandLineCase { "LeadingQuoteOnly", "", false, "\"<music>/x.mp3", { "x.mp3" }, 1 },
        CommandLineCase { "MissingPathKeepsThePlaylist", "", false, "<music>/gone.mp3", { "stored.mp3" }, 0 },
        CommandLineCase { "EmptyFolderKeepsThePlaylist", "", false, "<music>/empty", { "stored.mp3" }, 0 },
        CommandLineCase { "UnplayableFileKeepsThePlaylist", "", false, "<music>/notes.txt", { "stored.mp3" }, 0 },
        // A first start whose path adds nothing shows the stored playlist,
        // and plays nothing even when it would play at start-up.
        CommandLineCase { "FirstStartMissingPathShowsTheStoredPlaylist", "PlayAtStartup=True\n", true,
            "<music>/gone.mp3", { "stored.mp3" }, 0 },
        CommandLineCase {
            "FirstStartEmptyFolderShowsTheStoredPlaylist", "", true, "<music>/empty", { "stored.mp3" }, 0 },
        CommandLineCase {
            "FirstStartUnplayableFileShowsTheStoredPlaylist", "", true, "\"<music>/notes.txt\"", { "stored.mp3" }, 0 },
        CommandLineCase {
            "TwoPathsInOneLineAreOnePath", "", false, "<music>/x.mp3 <music>/y.mp3", { "stored.mp3" }, 0 },
        // A stream address counts as a path that names an item.
        CommandLineCase {
            "StreamAtStartupReplacesAndPlays", "", true, "http://radio.example/live.mp3", { "live.mp3" }, 1 },
        CommandLineCase {
            "LaterQuotedStreamReplacesAndPlays", "", false, "\"https://radio.example/live.ogg\"", { "live.ogg" }, 1 },
        CommandLineCase {
            "StreamAddedAtStartup", "", true, "/ADD ftp://files.example/b.mp3", { "stored.mp3", "b.mp3" }, 0 },
        CommandLineCase {
            "LaterStreamAdded", "", false, "/ADD http://radio.example/c.mp3", { "stored.mp3", "c.mp3" }, 0 },
        CommandLineCase { "AddressWithoutHostKeepsThePlaylist", "", false, "http:///live.mp3", { "stored.mp3" }, 0 },
        CommandLineCase { "OtherSchemeKeepsThePlaylist", "", false, "smb://server/music/a.mp3", { "stored.mp3" }, 0 },
        CommandLineCase { "FirstStartRefusedAddressShowsTheStoredPlaylist", "", true, "smb://server/music/a.mp3",
            { "stored.mp3" }, 0 }),
    [](const testing::TestParamInfo<CommandLineCase>& row) { return std::string(row.param.name); });

// As the "Add streams" box adds it: the scheme in small letters, the rest as
// typed, the address as the item's text too.
TEST_F(CommandLineTest, AStreamAddressGoesInAsTheStreamsBoxTakesIt)
{
    start();
    open("HTTP://Radio.example/Live.mp3");
    Variant quit = false;
    Variant unused = 0;
    send(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, quit, unused);
    EXPECT_EQ(test::readText(uiFolder() / "Dovide.Lumidor.omx"),
        "OMX v1.1\r\n 1 \r\n 0 \r\nhttp://Radio.example/Live.mp3\r\nhttp://Radio.example/Live.mp3\r\n");
}

// A start with a path replaces the stored playlist without reading it; an
// undo right after brings it back, and the stored file follows.
class StartReplaceTest : public UiFixture { };

TEST_F(StartReplaceTest, UndoAfterAStartThatReplacedThePlaylistBringsBackTheStoredOne)
{
    const std::filesystem::path song = m_folder.path() / "x.mp3";
    test::writeText(song, "sound");
    const std::filesystem::path stored = uiFolder() / "Dovide.Lumidor.omx";
    const std::string storedText = "OMX v1.1\r\n 2 \r\n 1 \r\nOne\r\n/one.mp3\r\nTwo\r\n/two.mp3\r\n";
    test::writeText(stored, storedText);
    start();
    open(song.string());
    const std::string replaced = "OMX v1.1\r\n 1 \r\n 0 \r\nTitle of x.mp3\r\n" + song.string() + "\r\n";
    const auto storedBecomes = [&](const std::string& text) {
        return test::waitUntil(
                   [&] {
                       QApplication::processEvents();
                       return test::readText(stored) == text;
                   },
                   std::chrono::seconds(10))
            ? testing::AssertionSuccess()
            : testing::AssertionFailure() << test::readText(stored);
    };
    EXPECT_TRUE(storedBecomes(replaced));
    const auto press = [](Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Z, modifiers);
    };
    press(Qt::ControlModifier);
    EXPECT_TRUE(storedBecomes(storedText));
    press(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(storedBecomes(replaced));
    press(Qt::ControlModifier);
    EXPECT_TRUE(storedBecomes(storedText));
}

}  // namespace
