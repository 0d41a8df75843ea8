#pragma once

#include "Brain.h"
#include "TestSupport.h"

#include <QPoint>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omx::test {

// The real user-interface plug-in and the recording audio cell, installed in
// a program folder of their own (so the settings file lies there), loaded
// by a real Brain and started as the host starts them.
class UiFixture : public testing::Test {
protected:
    enum class Cells {
        RecordingAudio,
        // The real audio and tag cells; the audio cell finds no sound
        // server and plays to its no-sound device, in real time.
        Real,
    };
    explicit UiFixture(Cells cells = Cells::RecordingAudio);
    ~UiFixture() override;

    // The cells see no session bus unless a test gives them the one the test
    // script started: run by hand on a desktop, a test would otherwise offer
    // its player to the desktop's own media keys.
    static void hideSessionBus();
    static void restoreSessionBus();

    // Writes "key=value" lines into the settings file before the start.
    void writeSettings(const std::string& lines);
    // a, b and c (files that are no sound) in the stored playlist, b current.
    void storeThreeItemPlaylist() const;
    // IMPULSE_START and SUB_UI_CREATE_WINDOW; the window is loaded, hidden.
    void start();
    // SUB_UI_OPEN_OR_QUIT with True and the command line: the window shows.
    void open(const std::string& commandLine = {});
    int32_t send(int32_t uMsg, const Variant& wParam, Variant& lParam1, Variant& lParam2);

    QWidget* window() const { return m_window; }
    // A control of the main window by its name, "btnSkin(0)", "lstPlaylist".
    QWidget* control(const QString& name) const;
    // Left press and release in the middle of a control, as a user clicks.
    void click(const QString& name) const;
    // Opens the whole menu with its skin button and types the keys into
    // whichever of its popups is open at each key.
    void pickFromMenu(const std::vector<Qt::Key>& keys) const;
    // Opens or closes frame 0 to 5 (lyrics, browser, file types, effects,
    // information, search) as a user does: by its shortcut, the file-types
    // frame, which has none, from the menu. The window shows.
    void switchFrame(int frame) const;

    // The audio cell's "<uMsg> <wParam>" lines since the last clear.
    std::vector<std::string> audioLog() const;
    // Only the lines of one impulse code.
    std::vector<std::string> audioLog(int32_t uMsg) const;
    void clearAudioLog() const;
    // The log's pause, stop, seek and volume lines: what the transport
    // operations send.
    std::vector<std::string> transportImpulses() const;
    // The window's caption, "-" while it shows the player's version.
    std::string caption() const;
    // The settings file's keys in their order, and one value.
    std::vector<std::string> settingKeys() const;
    std::string setting(const std::string& key) const;

    std::filesystem::path uiFolder() const { return m_folder.path() / "Lumidor"; }
    std::filesystem::path logFile() const { return m_folder.path() / "cells.log"; }

    TempFolder m_folder;
    OwnedBrain m_brain;
    QWidget* m_window = nullptr;
    bool m_shutDown = false;
    int m_cellCount = 2;
};

}  // namespace omx::test
