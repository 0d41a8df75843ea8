#pragma once

#include "CellObject.h"
#include "common/BrainLink.h"
#include "model/Commands.h"
#include "model/PlayerState.h"

#include <cstdint>
#include <memory>

namespace omx {

class frmMAIN;

// The user-interface cell: answers the host's start-up and family impulses,
// owns the player state, the command table and the main window, and carries every impulse the user interface sends
// to the Brain. Besides the three members of every cell it serves "Server"
// (the Brain) and "sendBrainImpulse" late-bound.
class Visualizator final : public CellObject, public BrainLink {
public:
    Visualizator();
    ~Visualizator() override;

    // The cell's own impulse handler, for the window's exit and minimise
    // paths, which do not go through the Brain.
    int32_t ProcessImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2);
    int32_t sendBrainImpulse(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2);

    // The Brain this cell was connected to.
    ObjectRef Server() const { return server(); }
    frmMAIN* mainWindow() const { return m_main.get(); }

protected:
    int32_t handleImpulse(int32_t uMsg, Variant& wParam, Variant& lParam1, Variant& lParam2) override;
    void onDisconnect() override;
    CallStatus callExtra(std::string_view member, Args args, Variant& result) override;

private:
    void handleFamily(int32_t sub, Variant& lParam1, Variant& lParam2);
    void openOrQuit(bool open, const Variant& commandLine);
    void destroyWindow();
    // Minimises (true) or restores the window; answers its state before.
    int32_t minimize(bool minimize);

    PlayerState m_state;
    Commands m_commands;
    std::unique_ptr<frmMAIN> m_main;
    // Quitting can start inside a handler of one of the window's own controls
    // (the exit button), so the unloaded window is deleted only once the cell
    // is let go, when no handler of it can still be running.
    bool m_unloaded = false;
};

}  // namespace omx
