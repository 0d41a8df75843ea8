/*
 * Keeps the per-user table of ProgIDs and libraries in a text file and changes it under an
 * exclusive file lock. Reads go through readWholeFile and parseClassTable without the lock. Every
 * change runs updateTable, which takes the lock, rereads the file, applies the change and replaces
 * the file atomically, so two processes do not lose each other's entries. A missing file reads as
 * an empty table.
 */
#include "ClassRegistry.h"

#include "AsciiCase.h"
#include "AtomicFile.h"
#include "UserFolders.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace omx {

namespace {

// Serialises read-modify-write cycles of the registry between processes
// (the host and a register server started by it may write at the same time).
class RegistryLock {
public:
    // The lock lives in a separate ".lock" file because the registry is replaced by rename, and a
    // lock on the registry would stay with the old file. flock blocks until other holders close;
    // if the open or the lock fails, held() is false.
    explicit RegistryLock(const std::filesystem::path& registry)
        : m_fd(::open((registry.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    // Closing the descriptor releases the flock.
    ~RegistryLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

std::vector<ClassEntry> readTable(const std::filesystem::path& file)
{
    const auto text = readWholeFile(file);
    return text ? parseClassTable(*text) : std::vector<ClassEntry>();
}

template <class Change> bool updateTable(Change change)
{
    const auto file = classRegistryFile();
    if (!file)
        return false;
    std::error_code error;
    // The folder must exist before the lock file can be created in it; a failure here shows up as
    // a lock that is not held.
    std::filesystem::create_directories(file->parent_path(), error);
    const RegistryLock lock(*file);
    if (!lock.held())
        return false;
    // Reading only once the lock is held keeps the entries another process wrote in the meantime.
    std::vector<ClassEntry> entries = readTable(*file);
    change(entries);
    return writeFileAtomically(*file, formatClassTable(entries));
}

// Whether the table maps the entry's ProgID (in any case) to its library alone.
bool isOnlyEntry(const std::vector<ClassEntry>& entries, const ClassEntry& wanted)
{
    const auto sameProgId = [&](const ClassEntry& entry) { return equalsIgnoringCase(entry.progId, wanted.progId); };
    // Case matters in the second test: with "A.b" mapped to /x, registering "a.B" with /x fails
    // it, so the table is rewritten with the new spelling.
    return std::ranges::count_if(entries, sameProgId) == 1 && std::ranges::find(entries, wanted) != entries.end();
}

void eraseProgId(std::vector<ClassEntry>& entries, std::string_view progId)
{
    std::erase_if(entries, [&](const ClassEntry& entry) { return equalsIgnoringCase(entry.progId, progId); });
}

}  // namespace

bool isValidProgId(std::string_view progId)
{
    return !progId.empty() && progId.size() <= 255
        && std::ranges::all_of(progId, [](char c) { return c > ' ' && c < 127; });
}

std::vector<ClassEntry> parseClassTable(std::string_view text)
{
    std::vector<ClassEntry> entries;
    while (!text.empty()) {
        // npos becomes the text size, so a last line without LF is still read, and the prefix
        // removal then empties the text.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        const std::string_view progId = line.substr(0, tab);
        // Only the first tab splits the line, so the path may itself hold tabs.
        const std::string_view path = line.substr(tab + 1);
        if (isValidProgId(progId) && path.starts_with('/'))
            entries.push_back({ std::string(progId), std::string(path) });
    }
    return entries;
}

std::string formatClassTable(const std::vector<ClassEntry>& entries)
{
    std::string text;
    for (const ClassEntry& entry : entries)
        text += entry.progId + '\t' + entry.libraryPath + '\n';
    return text;
}

std::optional<std::filesystem::path> classRegistryFile()
{
    const auto folder = userDataFolder();
    if (!folder)
        return std::nullopt;
    return *folder / "Ombrix" / "classes";
}

std::optional<std::filesystem::path> registeredLibrary(std::string_view progId)
{
    const auto file = classRegistryFile();
    if (!file)
        return std::nullopt;
    for (const ClassEntry& entry : readTable(*file)) {
        // When several lines match, the first one wins.
        if (equalsIgnoringCase(entry.progId, progId))
            return std::filesystem::path(entry.libraryPath);
    }
    return std::nullopt;
}

bool registerClass(std::string_view progId, const std::filesystem::path& library)
{
    const std::string path = library.string();
    if (!isValidProgId(progId) || !library.is_absolute() || path.find('\n') != std::string::npos)
        return false;
    // Every start registers every cell again: when the ProgID already maps to
    // this library and nothing else, the file is only read, not rewritten and
    // flushed to disk once more.
    if (const auto file = classRegistryFile(); file && isOnlyEntry(readTable(*file), { std::string(progId), path }))
        return true;
    return updateTable([&](std::vector<ClassEntry>& entries) {
        // Every spelling of the ProgID is removed before the new entry is appended, so one line
        // remains per ProgID.
        eraseProgId(entries, progId);
        entries.push_back({ std::string(progId), path });
    });
}

bool unregisterClass(std::string_view progId)
{
    return updateTable([&](std::vector<ClassEntry>& entries) { eraseProgId(entries, progId); });
}

}  // namespace omx
