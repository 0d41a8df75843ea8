/*
 * Loads plug-in cells from files found by a sorted, depth-first folder search, keeps them in a
 * list and passes impulses to each in turn. search4Cells gathers paths through cellFiles and hands
 * each to AddCell, which turns away files that are not regular, carry no ProgID, come past
 * kMaxCells or repeat a loaded class. sendImpulse walks the list in order and stops at a selfish
 * answer; ProcessImpulse answers error reports, shutdown and the host path itself and forwards
 * every other code. The call table maps late-bound names to wrappers that convert arguments before
 * calling these methods. A named instance lock taken by IsFirstInstance is released on shutdown.
 */
#include "Brain.h"

#include "AsciiCase.h"
#include "Cell.h"
#include "HostLog.h"
#include "Impulses.h"
#include "InstanceLock.h"
#include "Plugin.h"

#include <algorithm>
#include <fnmatch.h>
#include <iterator>

namespace omx {

namespace {

// The caller must know the object is a Cell; each one in m_cells is made with makeObject<Cell> in
// AddCell.
Cell* asCell(const ObjectRef& object)
{
    return static_cast<Cell*>(static_cast<Object*>(object.get()));
}

struct FolderEntry {
    std::string name;
    bool isFolder;
};

// A folder's entries in a fixed order: by name without regard to case, then
// by bytes. Links to folders are not followed, so a link loop cannot trap the
// search. A folder that cannot be read gives no entries.
std::vector<FolderEntry> listFolder(const std::string& dirPath)
{
    std::vector<FolderEntry> entries;
    std::error_code error;
    // An entry whose type cannot be read sets error, so the listing ends right after that entry is
    // added; a folder that fails to open gives none.
    for (std::filesystem::directory_iterator it(dirPath, error), end; !error && it != end; it.increment(error)) {
        // A link to a folder is listed as a file, and AddCell's regular-file check then turns it
        // away if the filter matches its name.
        const bool isFolder = it->is_directory(error) && !it->is_symlink(error);
        entries.push_back({ it->path().filename().string(), isFolder });
    }
    std::ranges::sort(entries, [](const FolderEntry& a, const FolderEntry& b) {
        const std::string la = lowerAscii(a.name);
        const std::string lb = lowerAscii(b.name);
        // Example: "b.so", "a.so", "A.so" come out as "A.so", "a.so", "b.so": without regard to
        // case first, then by bytes, where 'A' is before 'a'.
        return la != lb ? la < lb : a.name < b.name;
    });
    return entries;
}

}  // namespace

Brain::Brain(std::filesystem::path programFile)
    : m_programFile(std::move(programFile))
    , m_instanceLock(std::make_unique<InstanceLock>("Ombrix_Mutex"))
{
}

Brain::~Brain() = default;

void Brain::ReleaseInstanceMutex()
{
    m_instanceLock->release();
}

void Brain::search4Cells(const std::string& dirPath, const std::string& fileFilter, bool regFiles)
{
    for (const std::string& file : cellFiles(dirPath, fileFilter))
        AddCell(file, regFiles);
}

// Files of subfolders come first, depth first, then this folder's own matches; dirPath must end in
// '/', as names are appended to it as they stand.
std::vector<std::string> Brain::cellFiles(const std::string& dirPath, const std::string& fileFilter)
{
    std::vector<std::string> files;
    const std::vector<FolderEntry> entries = listFolder(dirPath);
    for (const FolderEntry& entry : entries) {
        if (entry.isFolder)
            std::ranges::move(cellFiles(dirPath + entry.name + "/", fileFilter), std::back_inserter(files));
    }
    for (const FolderEntry& entry : entries) {
        // With no flags, fnmatch lets '*' match a leading dot too, and the filter is matched
        // against the bare name only.
        if (!entry.isFolder && ::fnmatch(fileFilter.c_str(), entry.name.c_str(), 0) == 0)
            files.push_back(dirPath + entry.name);
    }
    return files;
}

bool Brain::AddCell(const std::string& filePath, bool registerFile)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error))
        return false;
    // A library whose name carries no ProgID ("libomxruntime.so",
    // "omxformat_flac.so") is no cell: passed over without a word.
    if (progIdOfFileName(filePath).empty())
        return false;
    // Checked before a cell is made, so a file past the limit is never loaded.
    if (Capacity() >= kMaxCells) {
        qCWarning(lcHost, "%s left out: the player takes at most %d cells", filePath.c_str(), kMaxCells);
        return false;
    }
    ObjectRef cell = makeObject<Cell>();
    asCell(cell)->setServer(this);
    if (!asCell(cell)->install(filePath, registerFile)) {
        qCWarning(lcHost, "%s left out: its cell could not be made or refused to connect", filePath.c_str());
        return false;
    }
    // A second file with the same ProgID is dropped, which disconnects it.
    if (hasCellOfClass(asCell(cell)->getClass())) {
        qCWarning(lcHost, "%s left out: a cell of class %s is loaded already", filePath.c_str(),
            asCell(cell)->getClass().c_str());
        return false;
    }
    qCDebug(lcHost, "cell %s loaded from %s", asCell(cell)->getClass().c_str(), filePath.c_str());
    m_cells.push_back(std::move(cell));
    return true;
}

bool Brain::hasCellOfClass(const std::string& progId) const
{
    return std::ranges::any_of(
        m_cells, [&](const ObjectRef& cell) { return equalsIgnoringCase(asCell(cell)->getClass(), progId); });
}

Cell* Brain::CellItem(int32_t i) const
{
    // Indices start at 1: CellItem(1) is the first cell loaded; 0 or anything past Capacity()
    // gives null.
    if (i < 1 || i > Capacity())
        return nullptr;
    return asCell(m_cells[static_cast<size_t>(i - 1)]);
}

int32_t Brain::sendImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    int32_t combined = RESULT_NOT_PROCESSED;
    // The size is read again each turn, so if a nested impulse empties the list the walk ends
    // without reading past it.
    for (size_t cursor = 0; cursor < m_cells.size() && cursor < kMaxCells; ++cursor) {
        // Holds the cell while it runs, whatever a nested impulse does.
        const ObjectRef cell = m_cells[cursor];
        const int32_t answer = asCell(cell)->sendCellImpulse(uMsg, wParam, lParam1, lParam2);
        // A selfish answer ends the walk and later cells never see the impulse; otherwise one
        // PROCESSED answer makes the result PROCESSED.
        if (answer == RESULT_SELFISH_PROCESSED)
            return RESULT_SELFISH_PROCESSED;
        if (answer == RESULT_PROCESSED)
            combined = RESULT_PROCESSED;
    }
    return combined;
}

void Brain::ProcessImpulse(const Variant&, int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2)
{
    switch (uMsg) {
    case IMPULSE_ERROR_REPORT:
        if (m_errorReporter)
            m_errorReporter(wParam.toInt32Or(0), lParam1.toTextOr(""), lParam2.toTextOr(""));
        return;
    case IMPULSE_SHUTDOWN: {
        Variant missing1 = Variant::missing();
        Variant missing2 = Variant::missing();
        // Every cell is told first, with fresh missing parameters, so cells shut down while this
        // instance still holds its lock.
        sendImpulse(IMPULSE_SHUTDOWN, Variant::missing(), missing1, missing2);
        ReleaseInstanceMutex();
        if (m_shutdownHandler)
            m_shutdownHandler();
        return;
    }
    case IMPULSE_GET_HOST_PATH:
        // Answered here without asking any cell.
        lParam1 = m_programFile.string();
        return;
    default:
        sendImpulse(uMsg, wParam, lParam1, lParam2);
    }
}

bool Brain::IsFirstInstance()
{
    return m_instanceLock->acquire();
}

void Brain::releaseCells()
{
    // The list is emptied before the first cell goes, so an impulse that a
    // disconnecting plug-in still sends reaches no half-released cell.
    std::vector<ObjectRef> cells;
    cells.swap(m_cells);
    // Cells are released in load order; until its turn each is kept alive by the swapped-out list.
    for (ObjectRef& cell : cells)
        cell = ObjectRef();
}

CallStatus Brain::call(std::string_view member, Args args, Variant& result)
{
    static constexpr Member<Brain> kMembers[] = {
        { "search4Cells", 3, &Brain::callSearch4Cells },
        { "AddCell", 2, &Brain::callAddCell },
        { "CellItem", 1, &Brain::callCellItem },
        { "Capacity", 0, &Brain::callCapacity },
        { "sendImpulse", 4, &Brain::callSendImpulse },
        { "ProcessImpulse", 5, &Brain::callProcessImpulse },
        { "IsFirstInstance", 0, &Brain::callIsFirstInstance },
    };
    return callMember(*this, kMembers, member, args, result);
}

CallStatus Brain::callSearch4Cells(Args args, Variant&)
{
    const auto dirPath = args[0]->toText();
    const auto fileFilter = args[1]->toText();
    const auto regFiles = args[2]->toBool();
    // Tests whether each conversion succeeded, not the value, so a false regFiles still passes; a
    // failed one returns TypeMismatch before anything runs.
    if (!dirPath || !fileFilter || !regFiles)
        return CallStatus::TypeMismatch;
    search4Cells(*dirPath, *fileFilter, *regFiles);
    return CallStatus::Ok;
}

CallStatus Brain::callAddCell(Args args, Variant& result)
{
    const auto filePath = args[0]->toText();
    const auto registerFile = args[1]->toBool();
    if (!filePath || !registerFile)
        return CallStatus::TypeMismatch;
    result = AddCell(*filePath, *registerFile);
    return CallStatus::Ok;
}

CallStatus Brain::callCellItem(Args args, Variant& result)
{
    const auto i = args[0]->toInt32();
    if (!i)
        return CallStatus::TypeMismatch;
    result = ObjectRef::share(CellItem(*i));
    return CallStatus::Ok;
}

CallStatus Brain::callCapacity(Args, Variant& result)
{
    result = Capacity();
    return CallStatus::Ok;
}

CallStatus Brain::callSendImpulse(Args args, Variant& result)
{
    const auto uMsg = args[0]->toInt32();
    if (!uMsg)
        return CallStatus::TypeMismatch;
    // The last three arguments pass through unconverted, so cells can write their answers back
    // into args[2] and args[3].
    result = sendImpulse(*uMsg, *args[1], *args[2], *args[3]);
    return CallStatus::Ok;
}

CallStatus Brain::callProcessImpulse(Args args, Variant&)
{
    // The sender in args[0] passes through as it is; only the code must convert to an integer.
    const auto uMsg = args[1]->toInt32();
    if (!uMsg)
        return CallStatus::TypeMismatch;
    ProcessImpulse(*args[0], *uMsg, *args[2], *args[3], *args[4]);
    return CallStatus::Ok;
}

CallStatus Brain::callIsFirstInstance(Args, Variant& result)
{
    result = IsFirstInstance();
    return CallStatus::Ok;
}

}  // namespace omx
