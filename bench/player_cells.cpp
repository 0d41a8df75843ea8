/*
 * Builds and drives a copy of the player's cells for benchmarks. installPlayerCells copies three
 * cell folders into a program folder. startPlayerCells loads them through a Brain, sends the start
 * impulse and has the user interface cell create a window, whose id comes back in a Variant.
 * openWindow and closeWindow then use the brain and window held in PlayerCells, so calls go
 * install, start, open, close.
 */
#include "player_cells.h"

#include "Impulses.h"

#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace omx::bench {

namespace fs = std::filesystem;

void installPlayerCells(const fs::path& binFolder, const fs::path& program)
{
    for (const char* folder : { "Lumidor", "Sonell", "Marlet" }) {
        fs::create_directories(program / folder);
        // Without overwrite_existing, fs::copy throws when a file already exists, so program must
        // not already hold these cells.
        fs::copy(binFolder / folder, program / folder, fs::copy_options::recursive);
    }
    // fs::remove returns false rather than throwing when the file is absent, so a build that never
    // wrote these files passes.
    fs::remove(program / "Lumidor" / "Dovide.Lumidor.ini");
    fs::remove(program / "Lumidor" / "Dovide.Lumidor.omx");
}

PlayerCells startPlayerCells(const fs::path& program)
{
    PlayerCells cells { makeBrain(program / "Ombrix") };
    cells.brain->search4Cells(program.string() + "/", "*.so", true);
    Variant none1 = Variant::missing();
    Variant none2 = Variant::missing();
    cells.brain->sendImpulse(IMPULSE_START, Variant::missing(), none1, none2);
    Variant handle = 0;
    Variant unused = Variant::null();
    cells.brain->sendImpulse(IMPULSE_UI_FAMILY, SUB_UI_CREATE_WINDOW, handle, unused);
    // The cell writes the window id into handle; a handle left at 0 finds no widget, which the
    // check below turns into an exception.
    cells.window = QWidget::find(static_cast<WId>(static_cast<uint32_t>(handle.toInt32Or(0))));
    if (cells.window == nullptr)
        throw std::runtime_error("the user interface cell made no window");
    return cells;
}

void openWindow(PlayerCells& cells)
{
    Variant open = true;
    Variant line = "";
    cells.brain->sendImpulse(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, open, line);
    // QTest waits up to its default five seconds before giving up.
    if (!QTest::qWaitForWindowExposed(cells.window))
        throw std::runtime_error("the window never showed");
}

void closeWindow(PlayerCells& cells)
{
    // The same sub-impulse with false instead of true unloads the window rather than opening it.
    Variant quit = false;
    Variant none = 0;
    cells.brain->sendImpulse(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, quit, none);
}

}  // namespace omx::bench
