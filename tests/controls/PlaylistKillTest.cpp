// A player killed while it saves its playlist must leave the previous
// playlist or the new one on disk, complete, never a mix or a torn file.
#include "ListItems.h"
#include "PlaylistFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace omx;

ListItems playlist(const std::string& name, int items)
{
    ListItems list;
    for (int i = 0; i < items; ++i) {
        const std::string path
            = "/home/user/Music/" + name + "/Album " + std::to_string(i % 97) + "/Track " + std::to_string(i) + ".mp3";
        list.AddItem("Track " + std::to_string(i) + " of " + name, path);
    }
    return list;
}

TEST(PlaylistFile, KilledWhileSavingLeavesOneCompletePlaylist)
{
    const test::TempFolder folder;
    const auto file = folder.path() / "Dovide.Lumidor.omx";
    const ListItems before = playlist("before", 10000);
    const ListItems after = playlist("after", 10000);
    const std::string beforeBytes = playlistText(before);
    const std::string afterBytes = playlistText(after);
    ASSERT_TRUE(before.Serialize(file));

    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> moment(0, 40'000);  // microseconds into the saving
    for (int round = 0; round < 40; ++round) {
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t saver = ::fork();
        if (saver == 0) {
            // Saves one playlist after the other until it is killed, and says
            // when the first save is done, so the kill lands among saves.
            after.Serialize(file);
            (void)!::write(started[1], "s", 1);
            while (true) {
                before.Serialize(file);
                after.Serialize(file);
            }
        }
        char signal = 0;
        ASSERT_EQ(::read(started[0], &signal, 1), 1);
        ::close(started[0]);
        ::close(started[1]);
        ::usleep(static_cast<useconds_t>(moment(random)));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        const std::string onDisk = test::readText(file);
        ASSERT_TRUE(onDisk == beforeBytes || onDisk == afterBytes)
            << "round " << round << ": " << onDisk.size() << " bytes of neither playlist";
        ListItems loaded;
        EXPECT_TRUE(loaded.Deserialize(file));
        EXPECT_EQ(loaded.ListCount(), 10000);
    }
}

}  // namespace
