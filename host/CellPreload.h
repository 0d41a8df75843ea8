#pragma once

#include "Library.h"
#include "StartupTask.h"

#include <string>
#include <vector>

namespace omx {

// Loads the cells' libraries on a thread of its own while the application
// object connects to the display. Loading a cell links what it needs (the
// user interface's network libraries alone take 4 to 8 ms); when the Brain
// then loads the same files, the loader only counts them once more. A file
// that does not load is left to the Brain, which reports it.
class CellPreload {
public:
    explicit CellPreload(std::vector<std::string> files);

    // Waits for the loading and hands over the libraries, which keep the
    // files loaded until the Brain has loaded them itself.
    [[nodiscard]] std::vector<Library> finish();

private:
    StartupTask<std::vector<Library>> m_loading;
};

}  // namespace omx
