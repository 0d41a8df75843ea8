// OmxSaverBench: what keys, clicks and edits cost in a 100,000-item playlist
// (or as many items as the first argument says) in the real player, against
// the bare skinned list doing the same in the same run.
//
// The player's user interface, audio and tag cells run from a copy of the
// build's layout in a temporary folder, on Qt's offscreen platform, with a
// stored playlist of 100,000 items, so the playlist is loaded as at a
// start and everything that watches it (the stored playlist's saver among
// them) is in place. The reference, measured once the player has unloaded
// its window, is an OmList of the same size and font holding the same
// items, with nothing attached. Both get the same real key
// and mouse events, each followed by the paint it causes:
// - after the list shows, the main thread's CPU from 0.3 s to 1.3 s, which
//   must be no more than in a later second of idling (the player's own
//   timers) plus a few milliseconds: whatever showing the list set off is
//   done within 300 ms;
// - End, Home, Page Down, Down and a click selecting a row, each 50 times;
//   the CPU of the whole process per event, the saver's thread included;
// - an edit (Del on the selected item; on the bare list, RemoveItem): the
//   main thread's CPU for it and its paint, and the longest the event loop
//   was held in the 2.5 s after it, which takes in the saver's next look at
//   the list; then the stored file must hold the edit.
// It prints each figure, the ratio player / bare list and the target, and
// exits 1 when a target is missed.
#include "ListItems.h"
#include "OmList.h"
#include "bench_support.h"
#include "player_cells.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace omx::bench;

constexpr int kDefaultItems = 100'000;
constexpr int kRepeats = 50;
// Targets, in milliseconds.
constexpr double kEventTargetMs = 5;
constexpr double kEditTargetMs = 5;
constexpr double kQuietTargetMs = 5;  // above the idle second's
constexpr int kQuietAfterMs = 300;
constexpr int kQuietSpanMs = 1000;

// CPU time of the calling thread.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the event loop for that long, sleeping while nothing is due.
void spend(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// What an event caused, the paint and any zero-time timer included, is done
// once the loop has nothing left that is due.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The stored playlist: "/home/user/Music/Artist 123/Album 07/07 - Some Title
// 04242.mp3" and "Artist 123 - Some Title 04242", 9.5 MB for 100,000.
void writePlaylist(const fs::path& file, int count)
{
    omx::ListItems items;
    char text[128];
    char path[160];
    for (int i = 0; i < count; ++i) {
        const int artist = (i * 7919) % 997;
        std::snprintf(text, sizeof text, "Artist %03d - Some Title %05d", artist, i);
        std::snprintf(path, sizeof path, "/home/user/Music/Artist %03d/Album %02d/%02d - Some Title %05d.mp3", artist,
            i % 13, i % 17 + 1, i);
        items.AddItem(text, path);
    }
    items.ListCurrent(count / 2);
    if (!items.Serialize(file))
        throw std::runtime_error("cannot write " + file.string());
}

struct Figures {
    // The main thread's CPU from 0.3 s to 1.3 s after showing, and from
    // 2.3 s to 3.3 s, when everything the start caused is long done.
    double quietMs = 0, idleMs = 0;
    double endMs = 0, pageDownMs = 0, downMs = 0, clickMs = 0;  // CPU per event
};

// CPU of the whole process per event, over kRepeats events.
double perEvent(const std::function<void(int)>& event)
{
    settle();
    const double before = processCpuSeconds();
    for (int i = 0; i < kRepeats; ++i) {
        event(i);
        settle();
    }
    return (processCpuSeconds() - before) * 1e3 / kRepeats;
}

Figures measure(QWidget& list, const std::function<void()>& show)
{
    Figures f;
    show();
    spend(kQuietAfterMs);
    double before = threadCpuMs();
    spend(kQuietSpanMs);
    f.quietMs = threadCpuMs() - before;
    spend(kQuietSpanMs);
    before = threadCpuMs();
    spend(kQuietSpanMs);
    f.idleMs = threadCpuMs() - before;
    // End and Home in turn, so each moves the view by the whole list.
    f.endMs = perEvent([&](int) {
        QTest::keyClick(&list, Qt::Key_End);
        QTest::keyClick(&list, Qt::Key_Home);
    }) / 2;
    f.pageDownMs = perEvent([&](int) { QTest::keyClick(&list, Qt::Key_PageDown); });
    f.downMs = perEvent([&](int) { QTest::keyClick(&list, Qt::Key_Down); });
    const int rowY = list.fontMetrics().height() / 2 + 2;
    f.clickMs = perEvent([&](int i) { QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(20, rowY + (i % 3) * 2)); });
    return f;
}

struct Edit {
    double mainThreadMs = 0;  // the Del key and its paint
    // The most CPU the main thread spent between two ticks of a 1 ms timer
    // in the 2.5 s after: the longest the event loop was held, counted in
    // CPU so that other programs on the machine do not stretch it.
    double longestHoldMs = 0;
};

Edit editAndWait(const std::function<void()>& edit)
{
    Edit e;
    settle();
    const double before = threadCpuMs();
    edit();
    settle();
    e.mainThreadMs = threadCpuMs() - before;
    double last = threadCpuMs();
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const double now = threadCpuMs();
        e.longestHoldMs = std::max(e.longestHoldMs, now - last);
        last = now;
    });
    probe.start();
    spend(2500);
    return e;
}

bool report(const char* what, double player, double bare, double target)
{
    const bool met = player <= target;
    std::printf("%-46s player %8.2f ms, bare list %7.2f ms: ratio %6.2f (target <= %.0f ms) %s\n", what, player, bare,
        bare > 0 ? player / bare : 0.0, target, met ? "met" : "MISSED");
    return met;
}

long storedCount(const fs::path& file)
{
    std::ifstream stored(file);
    std::string header;
    long count = -1;
    std::getline(stored, header);
    stored >> count;
    return count;
}

int run(const fs::path& folder, int items)
{
    const fs::path program = folder / "program";
    installPlayerCells(OMX_BIN_DIR, program);
    const fs::path stored = program / "Lumidor" / "Dovide.Lumidor.omx";
    writePlaylist(stored, items);

    PlayerCells cells = startPlayerCells(program);
    QWidget* window = cells.window;
    auto* playlist = window->findChild<QWidget*>(QStringLiteral("lstPlaylist"));
    if (playlist == nullptr)
        throw std::runtime_error("no playlist");

    const Figures player = measure(*playlist, [&] {
        openWindow(cells);
        QApplication::setActiveWindow(window);
        playlist->setFocus();
    });
    if (QApplication::focusWidget() != playlist)
        throw std::runtime_error("the playlist has no keyboard focus");
    const Edit edit = editAndWait([&] { QTest::keyClick(playlist, Qt::Key_Delete); });
    const long afterEdit = storedCount(stored);
    const QFont font = playlist->font();
    const QSize size = playlist->size();
    // The player's unload writes the list a last time, then its cells idle.
    closeWindow(cells);

    omx::OmList bare;
    bare.readProperties({ { QStringLiteral("ListFont"), font }, { QStringLiteral("Sorted"), false } });
    bare.resize(size);
    bare.RedrawFlag(false);
    if (!bare.items().Deserialize(stored))
        throw std::runtime_error("the stored playlist does not load");
    const Figures reference = measure(bare, [&] {
        bare.show();
        if (!QTest::qWaitForWindowExposed(&bare))
            throw std::runtime_error("the bare list never showed");
        bare.Enabled(true);
        bare.RedrawFlag(true);
        bare.setFocus();
    });
    // What Del does to the list, without the window's command around it.
    const Edit referenceEdit = editAndWait([&] { bare.items().RemoveItem(bare.items().ListIndex()); });

    std::printf("%d items in a %d x %d list; CPU of the whole process per event unless said, mean of %d\n", items,
        size.width(), size.height(), kRepeats);
    const double startTail = player.quietMs - player.idleMs;
    bool met = startTail <= kQuietTargetMs;
    std::printf("%-46s player %8.2f ms, idle second later %5.2f ms, bare list %5.2f ms: above idle %5.2f ms "
                "(target <= %.0f ms) %s\n",
        "Main thread 0.3 s to 1.3 s after showing", player.quietMs, player.idleMs, reference.quietMs, startTail,
        kQuietTargetMs, startTail <= kQuietTargetMs ? "met" : "MISSED");
    met &= report("End or Home", player.endMs, reference.endMs, kEventTargetMs);
    met &= report("Page Down", player.pageDownMs, reference.pageDownMs, kEventTargetMs);
    met &= report("Down", player.downMs, reference.downMs, kEventTargetMs);
    met &= report("Click selecting a row", player.clickMs, reference.clickMs, kEventTargetMs);
    met &= report("Del on a selected item, main thread", edit.mainThreadMs, referenceEdit.mainThreadMs, kEditTargetMs);
    met &= report(
        "Longest hold of the event loop 2.5 s after", edit.longestHoldMs, referenceEdit.longestHoldMs, kEditTargetMs);
    std::printf("Items in the stored playlist 2.5 s after the edit: %ld (loaded %d)\n", afterEdit, items);
    if (afterEdit != items - 1) {
        std::printf("the edit did not reach the stored playlist\n");
        met = false;
    }
    return met ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int items = argc > 1 ? std::max(2, std::atoi(argv[1])) : kDefaultItems;
    return runInTemporaryFolder(
        "OmxSaverBench", "omx-saver-", [items](const fs::path& folder) { return run(folder, items); });
}
