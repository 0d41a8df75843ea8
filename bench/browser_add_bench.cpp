// OmxBrowserAddBench: adding a 20,000-file tree from the file browser, in the
// real player's cells, next to the floor of the same work done plainly.
//
// The tree is 8 folders of 10 folders of 250 files of about 1 KiB, each
// starting with an ID3v2.3 tag (read through TagLib) and ending in an ID3v1
// record, as taggers write MP3 files. Two floors walk the tree in one loop:
// the first reads the last 128 bytes of every file (all an ID3v1 reader
// needs), the second reads each file's tags through TagLib in its fast read
// style, as a plain program that shows the same titles would; the target
// holds against that one. The add runs the user interface, audio and tag
// cells from a copy of the build's layout in a temporary folder (so the
// settings file lies there), on Qt's offscreen platform: the browser opens on
// the tree's parent, the tree is picked and "Add selected" chosen from the
// context menu, and the add runs to its end while a 1 ms timer notes the
// longest time the event loop was held. It prints the ratios to both floors,
// that longest hold and the resident memory per added item, and exits 0
// whatever the numbers are.
#include "bench_support.h"
#include "player_cells.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace omx::bench;

constexpr int kGroups = 8;
constexpr int kFolders = 10;
constexpr int kFilesPerFolder = 250;
constexpr int kFiles = kGroups * kFolders * kFilesPerFolder;

// An ID3v2.3 tag with the artist, title and album as Latin-1 text frames.
std::string id3v2Bytes(int i)
{
    const auto bigEndian = [](std::size_t value, int shift) {
        std::string bytes;
        for (int at = 3; at >= 0; --at)
            bytes += static_cast<char>((value >> (at * shift)) & ((1U << shift) - 1));
        return bytes;
    };
    std::string frames;
    for (const auto& [id, text] : { std::pair { "TPE1", "Artist " + std::to_string(i % 997) },
             std::pair { "TIT2", "Song Title " + std::to_string(i) },
             std::pair { "TALB", "Album " + std::to_string(i % 13) } })
        frames += id + bigEndian(text.size() + 1, 8) + std::string(2, '\0') + '\0' + text;
    return std::string("ID3\x03\0\0", 6) + bigEndian(frames.size(), 7) + frames;
}

std::string taggedBytes(int i)
{
    std::string record(128, '\0');
    const auto put = [&](std::size_t at, const std::string& text, std::size_t width) {
        std::memcpy(record.data() + at, text.data(), std::min(width, text.size()));
    };
    put(0, "TAG", 3);
    put(3, "Song Title " + std::to_string(i), 30);
    put(33, "Artist " + std::to_string(i % 997), 30);
    put(63, "Album " + std::to_string(i % 13), 30);
    put(93, "2001", 4);
    record[127] = static_cast<char>(17);
    return id3v2Bytes(i) + std::string(896, '\x55') + record;
}

void makeTree(const fs::path& root)
{
    int i = 0;
    for (int g = 0; g < kGroups; ++g) {
        for (int f = 0; f < kFolders; ++f) {
            const fs::path folder = root / ("group " + std::to_string(g)) / ("folder " + std::to_string(f));
            fs::create_directories(folder);
            for (int n = 0; n < kFilesPerFolder; ++n, ++i)
                std::ofstream(folder / ("track " + std::to_string(n) + ".mp3"), std::ios::binary) << taggedBytes(i);
        }
    }
}

// The floor: every file found and its tag's 128 bytes read.
int64_t walkAndReadTails(const fs::path& root)
{
    char tail[128];
    int64_t read = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::pread(fd, tail, sizeof tail, static_cast<off_t>(entry.file_size() - sizeof tail)) == sizeof tail)
            read += tail[0] == 'T' ? 1 : 0;
        ::close(fd);
    }
    return read;
}

// The floor for titles from tags: every file found and its tags read, as a
// plain loop with TagLib would, without the audio properties.
int64_t walkAndReadTags(const fs::path& root)
{
    int64_t titled = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const TagLib::FileRef file(entry.path().c_str(), false, TagLib::AudioProperties::Fast);
        titled += !file.isNull() && !file.tag()->artist().isEmpty() && !file.tag()->title().isEmpty() ? 1 : 0;
    }
    return titled;
}

long residentBytes()
{
    long size = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

QWidget* child(QWidget* window, const char* name)
{
    auto* found = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (found == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return found;
}

int run(const fs::path& folder)
{
    const fs::path library = folder / "library";
    const fs::path tree = library / "tree";
    QElapsedTimer making;
    making.start();
    makeTree(tree);
    std::printf("Tree: %d files of about 1 KiB in %d folders of %d, each starting with an ID3v2 tag and ending in an "
                "ID3v1 record, written in %.1f s\n",
        kFiles, kGroups * kFolders, kFilesPerFolder, static_cast<double>(making.elapsed()) / 1000);

    const auto bestOf = [](const std::function<int64_t()>& work) {
        Cost lowest;
        for (int round = 0; round < kRounds; ++round) {
            const Cost c = measure(work);
            lowest = round == 0 ? c : best(lowest, c);
        }
        return lowest;
    };
    const Cost bytesFloor = bestOf([&] { return walkAndReadTails(tree); });
    std::printf("Floor, walk + read 128 bytes of each file:       %8.4f s wall %8.4f s cpu  [%lld tags]\n",
        bytesFloor.wallSeconds, bytesFloor.cpuSeconds, static_cast<long long>(bytesFloor.frames));
    const Cost floor = bestOf([&] { return walkAndReadTags(tree); });
    std::printf("Floor, walk + read each file's tags with TagLib: %8.4f s wall %8.4f s cpu  [%lld titled]\n",
        floor.wallSeconds, floor.cpuSeconds, static_cast<long long>(floor.frames));

    const fs::path program = folder / "program";
    installPlayerCells(OMX_BIN_DIR, program);
    std::ofstream(program / "Lumidor" / "Dovide.Lumidor.ini")
        << "[Memory]\nLastDir=" << library.string() << "/\nRecurseSubdirs=True\n";
    PlayerCells cells = startPlayerCells(program);
    QWidget* window = cells.window;
    openWindow(cells);

    QTest::keyClick(child(window, "lstPlaylist"), Qt::Key_Insert);
    QWidget* browser = child(window, "lstFilesAndFolders");
    QWidget* frame = child(window, "picFrame(1)");
    auto* progress = qobject_cast<QLabel*>(child(window, "lblFrameAddPathName"));
    // "[.]", "[..]" (the current entry) and "[tree]": one step down picks it.
    QTest::keyClick(browser, Qt::Key_Down);

    malloc_trim(0);
    const long before = residentBytes();
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestHold = 0;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestHold = std::max(longestHold, now - lastTick);
        lastTick = now;
    });
    QTimer::singleShot(50, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            return;
        QTest::keyClick(popup, Qt::Key_Down);
        clock.start();
        probe.start();
        QTest::keyClick(popup, Qt::Key_Return);
    });
    const double cpuBefore = processCpuSeconds();
    QTest::mousePress(browser, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseRelease(browser, Qt::RightButton, {}, QPoint(10, 10));
    int labelChanges = 0;
    QString lastLabel;
    while (frame->isVisible()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (progress->isVisible() && progress->text() != lastLabel) {
            lastLabel = progress->text();
            ++labelChanges;
        }
    }
    const double wall = static_cast<double>(clock.elapsed()) / 1000;
    const double cpu = processCpuSeconds() - cpuBefore;
    probe.stop();
    const long after = residentBytes();
    const auto ratio = [](double value, double reference) { return reference > 0 ? value / reference : 0.0; };
    std::printf("Add selected, recursive, titles from the tag cell: %8.4f s wall %8.4f s cpu\n", wall, cpu);
    std::printf("  / TagLib floor = %6.2f wall, %6.2f cpu (target <= 2)\n", ratio(wall, floor.wallSeconds),
        ratio(cpu, floor.cpuSeconds));
    std::printf("  / 128-byte floor = %6.2f wall, %6.2f cpu\n", ratio(wall, bytesFloor.wallSeconds),
        ratio(cpu, bytesFloor.cpuSeconds));
    std::printf("Longest time the event loop was held: %lld ms (target <= 100); the progress label showed %d "
                "folders\n",
        static_cast<long long>(longestHold), labelChanges);
    std::printf("Resident memory per added item: %.0f bytes\n", static_cast<double>(after - before) / kFiles);

    closeWindow(cells);
    // The playlist stored at the unload starts with its version line and its
    // item count.
    std::ifstream stored(program / "Lumidor" / "Dovide.Lumidor.omx");
    std::string version;
    long count = 0;
    std::getline(stored, version);
    stored >> count;
    std::printf("Items in the stored playlist: %ld of %d\n", count, kFiles);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runInTemporaryFolder("OmxBrowserAddBench", "omx-browser-add-", run);
}
