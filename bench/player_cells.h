#pragma once
// The player's cells as the benchmarks that drive its window run them: from
// a copy of the build's layout, loaded by a Brain in the benchmark's own
// process, on whatever Qt platform it runs.
#include "Brain.h"

#include <filesystem>

class QWidget;

namespace omx::bench {

// Copies the build's cells from binFolder into program as an installation
// lays them out, leaving out the settings and the stored playlist a run of
// the build may have written there.
void installPlayerCells(const std::filesystem::path& binFolder, const std::filesystem::path& program);

struct PlayerCells {
    OwnedBrain brain;
    QWidget* window = nullptr;  // the main window, made but not shown
};

// Finds and starts the cells installed in program and has the user interface
// make its window; throws std::runtime_error when it makes none.
PlayerCells startPlayerCells(const std::filesystem::path& program);

// Opens the window as a start without a command line does (the stored
// playlist loaded) and waits until it shows; throws when it never does.
void openWindow(PlayerCells& cells);
// Unloads the window as at the player's exit.
void closeWindow(PlayerCells& cells);

}  // namespace omx::bench
