// OmxPlaylistBench: what the list control's item store and the tag cell cost
// on a large library, each next to a plain reference measured in the same run.
//
// The first half writes a 100,000-item playlist once and times reading it back, writing
// it, sorting it, a case-insensitive search over every text and FindDataIndex,
// each against the floor of merely reading the same file and cutting it into
// lines. It also prints how much resident memory a loaded list takes per byte
// of its strings. The second half writes many small tagged files and times the tag
// cell's titles, reached through a Brain as the player reaches it, against the
// floor of reading each file's last 128 bytes. It never fails on a number: the
// exit code is 0 unless a fixture cannot be made or the cell cannot be loaded.
#include "AtomicFile.h"
#include "Brain.h"
#include "Impulses.h"
#include "ListItems.h"
#include "bench_support.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace omx::bench;

constexpr int kItems = 100'000;
constexpr int kLookups = 1'000;
constexpr std::string_view kNeedle = "title 4242";

// ---- Timing ----

// measure() insists on a non-negative count, which here is what the work
// found or made, printed so the optimiser cannot drop the work.
Cost bestOf(const std::function<int64_t()>& work, const std::function<void()>& prepare = {})
{
    Cost result;
    for (int round = 0; round < kRounds; ++round) {
        if (prepare)
            prepare();
        const Cost c = measure(work);
        result = round == 0 ? c : best(result, c);
    }
    return result;
}

void printRatio(const char* what, const Cost& c, const Cost& reference, const char* target = "")
{
    std::printf("%-56s %8.4f s wall %8.4f s cpu  / (read + split) = %7.2f wall, %7.2f cpu%s  [%lld]\n", what,
        c.wallSeconds, c.cpuSeconds, c.wallSeconds / reference.wallSeconds,
        reference.cpuSeconds > 0 ? c.cpuSeconds / reference.cpuSeconds : 0.0, target, static_cast<long long>(c.frames));
    std::fflush(stdout);
}

// Resident pages of this process, in bytes (the second field of statm).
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

// ---- The playlist ----

// "/home/user/Music/Artist 123/Album 07/07 - Some Title 04242.mp3" and its
// display text; every seventh artist has a non-ASCII name ("Öster Café"), so
// the paths run about 70-90 bytes as a real library's do.
struct Entry {
    std::string text;
    std::string data;
};

std::vector<Entry> makeEntries()
{
    static const char* const kWords[] = { "Some Title", "Another Long Song Name", "Intro", "Über Straße",
        "Night Drive (Extended Mix)", "Café del Mar", "Rain" };
    std::vector<Entry> entries;
    entries.reserve(kItems);
    char buffer[256];
    for (int i = 0; i < kItems; ++i) {
        const int artist = (i * 7919) % 997;
        const int album = i % 13;
        const int track = i % 17 + 1;
        const char* artistName = artist % 7 == 0 ? "Öster Café" : "Artist";
        const char* word = kWords[i % 7];
        std::snprintf(buffer, sizeof buffer, "/home/user/Music/%s %03d/Album %02d/%02d - %s %05d.mp3", artistName,
            artist, album, track, word, i);
        std::string data = buffer;
        std::snprintf(buffer, sizeof buffer, "%s %03d - %s %05d", artistName, artist, word, i);
        entries.push_back({ buffer, std::move(data) });
    }
    return entries;
}

int64_t readAndSplit(const fs::path& file)
{
    const std::optional<std::string> bytes = omx::readWholeFile(file);
    if (!bytes)
        return -1;
    std::vector<std::string_view> lines;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return static_cast<int64_t>(lines.size());
}

// ASCII-only lower-casing is enough for the needle, which is ASCII; the
// other bytes of a UTF-8 text pass unchanged and cannot match it.
bool containsIgnoringAsciiCase(std::string_view haystack, std::string_view lowerNeedle, std::string& scratch)
{
    scratch.assign(haystack);
    for (char& c : scratch)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return scratch.find(lowerNeedle) != std::string::npos;
}

int runPlaylist(const fs::path& folder)
{
    const fs::path playlist = folder / "big.omx";
    const fs::path copy = folder / "copy.omx";
    std::vector<Entry> entries = makeEntries();
    int64_t stringBytes = 0;
    {
        omx::ListItems source;
        for (const Entry& e : entries) {
            stringBytes += static_cast<int64_t>(e.text.size() + e.data.size());
            source.AddItem(e.text, e.data);
        }
        if (!source.Serialize(playlist)) {
            std::fprintf(stderr, "OmxPlaylistBench: cannot write %s\n", playlist.c_str());
            return 1;
        }
    }
    std::printf("Playlist: %d items, %.1f MB of text + data strings (%.1f bytes per item), file %.1f MB\n", kItems,
        stringBytes / 1e6, static_cast<double>(stringBytes) / kItems,
        static_cast<double>(fs::file_size(playlist)) / 1e6);

    // Memory first, while the heap holds no freed items that a load could
    // reuse without the resident set growing; malloc_trim gives back what
    // the writing store left.
    {
        malloc_trim(0);
        const long before = residentBytes();
        auto store = std::make_unique<omx::ListItems>();
        if (!store->Deserialize(playlist) || store->ListCount() != kItems) {
            std::fprintf(stderr, "OmxPlaylistBench: the playlist did not load back\n");
            return 1;
        }
        const long grown = residentBytes() - before;
        // e.g. 60 bytes of text + 80 of data per item, 14 MB in all; a store
        // taking 30 MB more resident memory gives 2.14.
        std::printf("Resident set growth over Deserialize: %.1f MB; sizeof(Item) = %zu bytes\n", grown / 1e6,
            sizeof(omx::ListItems::Item));
        std::printf("memory / string bytes = %.2f (target < 3.00)\n", static_cast<double>(grown) / stringBytes);
        std::fflush(stdout);
    }
    malloc_trim(0);

    readAndSplit(playlist);  // the page cache holds the file from here on
    const Cost reference = bestOf([&] { return readAndSplit(playlist); });
    std::printf("\nBest of %d each, ratios against reading the file with readWholeFile and cutting it into\n"
                "string_view lines (%.4f s wall, %.4f s cpu).\n",
        kRounds, reference.wallSeconds, reference.cpuSeconds);

    std::unique_ptr<omx::ListItems> store;
    const Cost load
        = bestOf([&] { return store->Deserialize(playlist) ? static_cast<int64_t>(store->ListCount()) : -1; },
            [&] { store = std::make_unique<omx::ListItems>(); });
    std::printf("Deserialize / (read + split) = %.2f (target <= 3.00)  [wall; cpu %.2f]\n",
        load.wallSeconds / reference.wallSeconds, load.cpuSeconds / reference.cpuSeconds);
    printRatio("Deserialize into a fresh unsorted store", load, reference);

    const Cost save = bestOf([&] { return store->Serialize(copy) ? static_cast<int64_t>(fs::file_size(copy)) : -1; });
    printRatio("Serialize (bytes written)", save, reference);

    std::string scratch;
    const Cost search = bestOf([&] {
        int64_t hits = 0;
        for (const auto& item : store->items())
            hits += containsIgnoringAsciiCase(item.text.view(), kNeedle, scratch) ? 1 : 0;
        return hits;
    });
    printRatio("Case-insensitive search of all texts (hits)", search, reference);

    // The data values to look up: every 100th item's path, in a mixed-up
    // order, each also upper-cased so the case-insensitive compare works.
    std::vector<std::string> wanted;
    for (int i = 0; i < kLookups; ++i) {
        std::string value = entries[static_cast<std::size_t>((i * 7'919) % kItems)].data;
        if (i % 2 == 0)
            std::transform(value.begin(), value.end(), value.begin(),
                [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        wanted.push_back(std::move(value));
    }
    const auto lookUpAll = [&](const omx::ListItems& list, bool caseSensitive, int count) {
        int64_t found = 0;
        for (int i = 0; i < count; ++i)
            found += list.FindDataIndex(wanted[static_cast<std::size_t>(i)], caseSensitive) >= 0 ? 1 : 0;
        return found;
    };
    // The unsorted path compares every item in turn; case-insensitive, each
    // compare lower-cases the item's data through QLocale (about 250 ns), so
    // one lookup of about 50,000 compares costs about 12 ms and 1,000 would
    // take 12 s a round: 20 lookups show it.
    constexpr int kLinearLookups = 20;
    const Cost linear = bestOf([&] { return lookUpAll(*store, false, kLinearLookups); });
    printRatio("FindDataIndex x20, unsorted (linear), case-insensitive", linear, reference);
    const Cost linearExact = bestOf([&] { return lookUpAll(*store, true, kLookups); });
    printRatio("FindDataIndex x1000, unsorted (linear), case-sensitive", linearExact, reference);
    std::printf("  (the upper-cased half of the values cannot match case-sensitively, so those scan all items)\n");

    const Cost sort = bestOf(
        [&] {
            store->Sort(true);
            return static_cast<int64_t>(store->ListCount());
        },
        [&] {
            store = std::make_unique<omx::ListItems>();
            store->Deserialize(playlist);
        });
    printRatio("Sort (of the loaded file's order)", sort, reference);

    // A sorted list is searched by halves on the data, which only finds
    // anything when the data sort as the texts do: here each text is its path.
    omx::ListItems byPath;
    for (const Entry& e : entries)
        byPath.AddItem(e.data, e.data);
    byPath.Sorted(true);
    const Cost binary = bestOf([&] { return lookUpAll(byPath, false, kLookups); });
    printRatio("FindDataIndex x1000, sorted (binary), case-insensitive", binary, reference);
    const Cost binaryExact = bestOf([&] { return lookUpAll(byPath, true, kLookups); });
    printRatio("FindDataIndex x1000, sorted (binary), case-sensitive", binaryExact, reference);
    return 0;
}

// ---- Titles ----

// 1 KiB per file: 896 bytes standing in for audio, then the 128-byte ID3v1
// record (3 "TAG", 30 title, 30 artist, 30 album, 4 year, 30 comment, 1 genre).
std::string taggedBytes(int i)
{
    std::string record(128, '\0');
    const auto put = [&](std::size_t at, const std::string& text, std::size_t width) {
        std::memcpy(record.data() + at, text.data(), std::min(width, text.size()));
    };
    put(0, "TAG", 3);
    char field[32];
    std::snprintf(field, sizeof field, "Song Title %d", i);
    put(3, field, 30);
    std::snprintf(field, sizeof field, "Artist %d", i % 997);
    put(33, field, 30);
    std::snprintf(field, sizeof field, "Album %d", i % 13);
    put(63, field, 30);
    put(93, "2001", 4);
    record[127] = static_cast<char>(17);
    return std::string(896, '\x55') + record;
}

int64_t readTails(const std::vector<std::string>& paths)
{
    char tail[128];
    int64_t read = 0;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return -1;
        if (::lseek(fd, -128, SEEK_END) >= 0 && ::read(fd, tail, sizeof tail) == 128 && tail[0] == 'T')
            ++read;
        ::close(fd);
    }
    return read;
}

int runTitles(const fs::path& folder)
{
    // 100,000 files unless writing them is slow here: past 60 s the rest
    // are left out and the count printed says how many there are.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> paths;
    paths.reserve(kItems);
    for (int i = 0; i < kItems; ++i) {
        if (i % 1000 == 0 && i > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(60))
            break;
        char name[64];
        std::snprintf(name, sizeof name, "d%d/Track %d.mp3", i / 1000, i);
        const fs::path path = folder / name;
        if (i % 1000 == 0)
            fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << taggedBytes(i);
        paths.push_back(path.string());
    }
    const double making = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "\nTitles: %zu files of 1 KiB, each ending in an ID3v1 record, written in %.1f s\n", paths.size(), making);

    omx::OwnedBrain brain = omx::makeBrain(OMX_BIN_DIR "/Ombrix");
    brain->search4Cells(OMX_BIN_DIR "/Marlet/", "*.so", true);
    if (brain->Capacity() != 1) {
        std::fprintf(stderr, "OmxPlaylistBench: Cell.Marlet did not load from %s/Marlet/\n", OMX_BIN_DIR);
        return 1;
    }
    const auto titles = [&] {
        int64_t tagged = 0;
        for (const std::string& path : paths) {
            omx::Variant lParam1 = "fallback";
            omx::Variant lParam2 = 0;
            if (brain->sendImpulse(omx::IMPULSE_GET_TITLE, path, lParam1, lParam2) != omx::RESULT_SELFISH_PROCESSED)
                return int64_t { -1 };
            const auto text = lParam1.toText();
            tagged += text && text->starts_with("Artist ") ? 1 : 0;
        }
        return tagged;
    };
    std::string first;
    {
        omx::Variant lParam1 = "fallback";
        omx::Variant lParam2 = 0;
        brain->sendImpulse(omx::IMPULSE_GET_TITLE, paths.front(), lParam1, lParam2);
        first = lParam1.toText().value_or("(no text)");
    }
    std::printf("First title: \"%s\"\n", first.c_str());

    readTails(paths);  // warms the page cache for both
    Cost floor;
    Cost cell;
    for (int round = 0; round < kRounds; ++round) {
        const Cost f = measure([&] { return readTails(paths); });
        const Cost c = measure(titles);
        floor = round == 0 ? f : best(floor, f);
        cell = round == 0 ? c : best(cell, c);
    }
    std::printf("Floor (open, lseek -128 from the end, read 128, close): %.4f s wall %.4f s cpu, %.2f us per file\n",
        floor.wallSeconds, floor.cpuSeconds, floor.wallSeconds * 1e6 / static_cast<double>(paths.size()));
    std::printf("IMPULSE_GET_TITLE through the Brain:                    %.4f s wall %.4f s cpu, %.2f us per file "
                "[%lld tagged titles]\n",
        cell.wallSeconds, cell.cpuSeconds, cell.wallSeconds * 1e6 / static_cast<double>(paths.size()),
        static_cast<long long>(cell.frames));
    std::printf("titles / floor = %.2f (target <= 1.50)  [wall; cpu %.2f]\n", cell.wallSeconds / floor.wallSeconds,
        floor.cpuSeconds > 0 ? cell.cpuSeconds / floor.cpuSeconds : 0.0);
    return 0;
}

}  // namespace

int main()
{
    return runInTemporaryFolder("OmxPlaylistBench", "omx-playlist-bench", [](const fs::path& folder) {
        const int status = runPlaylist(folder);
        return status == 0 ? runTitles(folder / "titles") : status;
    });
}
