// The stored playlist's saver on a real list: it writes what the user
// changed within its interval, never what the user only looked at, and no
// more often than once an interval however fast the changes come.
#include "playback/StoredPlaylist.h"
#include "OmList.h"
#include "PlaylistFile.h"
#include "TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace omx;
using namespace std::chrono_literals;

// A 20 ms interval keeps the tests short; the waits below are multiples of it, so 10 *
// kShortInterval is 200 ms and 5 * kShortInterval is 100 ms.
constexpr auto kShortInterval = 20ms;

class StoredPlaylistTest : public testing::Test {
protected:
    StoredPlaylistTest()
    {
        // At 200 by 100 pixels, the clicks at (20, 5) and (20, 30) in the first test land inside
        // the list.
        m_list.resize(200, 100);
        m_list.show();
        m_list.Enabled(true);
        m_list.RedrawFlag(false);
        for (int i = 0; i < 40; ++i)
            m_list.items().AddItem("Item " + std::to_string(i), "/music/" + std::to_string(i) + ".mp3");
        // Redrawing is off only while the 40 items go in, so every test starts with a list that
        // redraws.
        m_list.RedrawFlag(true);
    }

    StoredPlaylist& saver(std::chrono::milliseconds interval, const std::filesystem::path& file)
    {
        // The saver takes the list, the file and the interval in that order, and the test keeps it
        // by reference.
        return *new StoredPlaylist(m_list, file, interval);
    }
    // Runs the event loop until the file holds the list as it is.
    bool written() const
    {
        // Each poll runs pending events first, so the saver's timers and writes can happen between
        // checks.
        return test::waitUntil([&] {
            QApplication::processEvents();
            return fileHoldsTheList();
        });
    }
    bool fileHoldsTheList() const
    {
        // The file must exist and match the list's current items, so a file left from before the
        // last edit fails the check.
        return std::filesystem::exists(m_file) && test::readText(m_file) == playlistText(m_list.items());
    }
    // Runs the event loop for that long.
    static void spend(std::chrono::milliseconds span)
    {
        QElapsedTimer clock;
        clock.start();
        // Each processEvents call is capped at 5 ms, so the loop checks the clock often and stops
        // close to the span.
        while (clock.elapsed() < span.count())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    test::TempFolder m_folder;
    // m_folder is declared first, so it is built before this path reads its location.
    std::filesystem::path m_file = m_folder.path() / "Dovide.Lumidor.omx";
    OmList m_list;
};

TEST_F(StoredPlaylistTest, LookingAroundTheLoadedListWritesNothing)
{
    // The file is written and the list cleared, so only load() can bring the 40 items back.
    ASSERT_TRUE(m_list.items().Serialize(m_file));
    m_list.items().Clear();
    StoredPlaylist& stored = saver(kShortInterval, m_file);
    stored.load();
    ASSERT_EQ(m_list.items().ListCount(), 40);
    // With the file removed after loading, any later write shows as the file existing again.
    std::filesystem::remove(m_file);
    stored.watch();
    for (const Qt::Key key : { Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Up })
        QTest::keyClick(&m_list, key);
    QTest::keyClick(&m_list, Qt::Key_Down, Qt::ShiftModifier);
    QTest::mouseClick(&m_list, Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseClick(&m_list, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 30));
    m_list.items().ClearOrSelect(-1, -1, true);
    // This is one wheel notch down: the delta of -120 goes in the high word.
    m_list.WM_MOUSEWHEEL_Process(-120 << 16);
    // After 200 ms, a write would surely have happened.
    spend(10 * kShortInterval);
    EXPECT_FALSE(std::filesystem::exists(m_file)) << "the file holds no selection, no scrolling";
}

TEST_F(StoredPlaylistTest, EveryEditIsWrittenWithinTheInterval)
{
    const std::pair<const char*, std::function<void(ListItems&)>> edits[] = {
        { "added", [](ListItems& l) { l.AddItem("New", "/music/new.mp3"); } },
        { "removed", [](ListItems& l) { l.RemoveItem(3); } },
        { "another current item", [](ListItems& l) { l.ListCurrent(5); } },
        { "a path replaced, which redraws nothing", [](ListItems& l) { l.ListData(0, "/music/moved.mp3"); } },
        { "sorted descending", [](ListItems& l) { l.Sort(false); } },
        { "reversed", [](ListItems& l) { l.ReverseStringArray(); } },
        { "added while the list does not redraw, as a long add does",
            [](ListItems& l) {
                l.RedrawFlag(false);
                l.AddItem("Quiet", "/music/quiet.mp3");
            } },
        { "cleared", [](ListItems& l) { l.Clear(); } },
    };
    StoredPlaylist& stored = saver(kShortInterval, m_file);
    stored.watch();
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        // The first pass sees the write that watch() starts; each later pass sees the previous
        // edit's write, after which the file is removed so only this edit can recreate it.
        ASSERT_TRUE(written());
        std::filesystem::remove(m_file);
        edit(m_list.items());
        // The new file must hold the list as the edit left it, not just exist.
        EXPECT_TRUE(written());
    }
}

TEST_F(StoredPlaylistTest, WritesAtMostOnceAnIntervalWhileEditsKeepComingAndAllAtTheEnd)
{
    // A one-hour interval means any second write during the test comes from saveAndStop, not the
    // timer.
    StoredPlaylist& stored = saver(1h, m_file);
    // Never saved: the first look writes at once.
    stored.watch();
    ASSERT_TRUE(written());
    const std::string first = test::readText(m_file);
    for (int i = 0; i < 50; ++i) {
        m_list.items().AddItem("More " + std::to_string(i), "/music/more.mp3");
        spend(1ms);
    }
    spend(10 * kShortInterval);
    // The 50 adds over about 250 ms leave the file as the first write made it.
    EXPECT_EQ(test::readText(m_file), first) << "the next write waits for the interval";

    stored.saveAndStop();
    // No events are processed here, so the write must have finished inside saveAndStop.
    EXPECT_TRUE(fileHoldsTheList()) << "written before saveAndStop returns";
    const std::string last = test::readText(m_file);
    m_list.items().RemoveItem(0);
    spend(10 * kShortInterval);
    EXPECT_EQ(test::readText(m_file), last) << "stopped";
}

TEST_F(StoredPlaylistTest, AFailedWriteIsTriedAgain)
{
    // The parent folder does not exist yet, so every write fails until it is created.
    m_file = m_folder.path() / "not yet" / "Dovide.Lumidor.omx";
    saver(kShortInterval, m_file).watch();
    spend(5 * kShortInterval);
    // Only a later retry can succeed, once the folder exists.
    std::filesystem::create_directory(m_file.parent_path());
    EXPECT_TRUE(written());
}

}  // namespace
