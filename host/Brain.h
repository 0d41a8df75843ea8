#pragma once

#include "Object.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace omx {

class Cell;
class InstanceLock;

// The host's central object: finds the cells on disk, keeps them, and
// broadcasts impulses to them. Cells reach it late-bound through the object
// handed to their Connect.
class Brain final : public Object {
public:
    using ErrorReporter
        = std::function<void(int32_t number, const std::string& source, const std::string& description)>;

    // A broadcast reaches at most this many cells; further cells are refused.
    static constexpr int32_t kMaxCells = 255;

    // programFile is the running program; the register server lies beside it.
    explicit Brain(std::filesystem::path programFile);

    // Shows an error report (IMPULSE_ERROR_REPORT) to the user.
    void setErrorReporter(ErrorReporter reporter) { m_errorReporter = std::move(reporter); }
    // Runs after IMPULSE_SHUTDOWN has been broadcast; lets the host end.
    void setShutdownHandler(std::function<void()> handler) { m_shutdownHandler = std::move(handler); }

    const std::filesystem::path& programFile() const { return m_programFile; }
    std::filesystem::path programFolder() const { return m_programFile.parent_path(); }

    // Adds every plug-in file under dirPath (which ends with "/"), sub-folders
    // first, entries in name order.
    void search4Cells(const std::string& dirPath, const std::string& fileFilter, bool regFiles);
    // The files search4Cells offers to AddCell, in the same order.
    static std::vector<std::string> cellFiles(const std::string& dirPath, const std::string& fileFilter);
    bool AddCell(const std::string& filePath, bool registerFile);
    // The cell at a 1-based place, or null.
    Cell* CellItem(int32_t i) const;
    int32_t Capacity() const { return static_cast<int32_t>(m_cells.size()); }

    // Offers an impulse to every cell in turn until one answers
    // RESULT_SELFISH_PROCESSED; returns 2 then, else 1 if any cell answered 1,
    // else 0. Nested broadcasts each keep their own place.
    int32_t sendImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2);
    // What a cell calls to send an impulse; the Brain itself handles
    // IMPULSE_ERROR_REPORT, IMPULSE_SHUTDOWN and IMPULSE_GET_HOST_PATH.
    void ProcessImpulse(
        const Variant& lClient, int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2);
    bool IsFirstInstance();

    // Disconnects and releases every cell.
    void releaseCells();

protected:
    ~Brain() override;
    CallStatus call(std::string_view member, Args args, Variant& result) override;

private:
    void ReleaseInstanceMutex();
    bool hasCellOfClass(const std::string& progId) const;

    CallStatus callSearch4Cells(Args args, Variant& result);
    CallStatus callAddCell(Args args, Variant& result);
    CallStatus callCellItem(Args args, Variant& result);
    CallStatus callCapacity(Args args, Variant& result);
    CallStatus callSendImpulse(Args args, Variant& result);
    CallStatus callProcessImpulse(Args args, Variant& result);
    CallStatus callIsFirstInstance(Args args, Variant& result);

    std::filesystem::path m_programFile;
    std::vector<ObjectRef> m_cells;  // each holds a Cell
    std::unique_ptr<InstanceLock> m_instanceLock;
    ErrorReporter m_errorReporter;
    std::function<void()> m_shutdownHandler;
};

// The host's hold on its Brain. Connected plug-ins keep references to the
// Brain, so its count cannot fall to zero while it has cells: letting go of
// the owner disconnects and releases the cells first, then the Brain.
struct BrainRelease {
    void operator()(Brain* brain) const
    {
        brain->releaseCells();
        brain->release();
    }
};
using OwnedBrain = std::unique_ptr<Brain, BrainRelease>;

inline OwnedBrain makeBrain(std::filesystem::path programFile)
{
    return OwnedBrain(new Brain(std::move(programFile)));
}

}  // namespace omx
