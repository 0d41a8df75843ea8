#pragma once

#include "ControlsAccessibility.h"
#include "model/Command.h"
#include "widgets/MainControls.h"
#include "window/AccessibleWindow.h"

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace omx {

class Commands;
class MainWindowFilter;
class MprisService;
class OmHotKeys;
class OmPopupMenu;
class PlayerState;
class ScrollTimer;
class TrayIcon;
class frmTIP;

// The player's main window: borderless, drawn by the skin, holding the
// playlist, the skin's buttons, toggles and sliders, and the six frames laid
// over the playlist. Building it runs the whole load sequence: the skin, the
// stored settings, and the volume and effects sent to the audio cell. Its
// controls show the player state and run the command table's commands.
class frmMAIN : public QWidget {
    Q_OBJECT

public:
    frmMAIN(PlayerState& state, Commands& commands);
    ~frmMAIN() override;

    // The unload sequence: hooks removed, playback stopped, playlist saved,
    // menu released, window hidden.
    void Unload();

    // Turns a command line into playlist entries and playback.
    void HandleCommandLine(const std::string& text, bool atStartup);
    void SetScrollText(const QString& text);
    // True: minimised, or hidden behind the tray icon with "HideInSystray"
    // on; false: shown in its normal state, brought forward and focused,
    // and the tray icon gone.
    void ShowOrMinimize(bool minimize);
    void focusPlaylist();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createLists();
    void nameControls();
    void RestoreSettings();
    void applySkin(int skin);
    // Stores the zoom of the next start, 1 to 3, and says that it waits for
    // that start.
    void chooseZoom(int zoom);
    // The hot keys and the media service, once the window has shown itself.
    void startDesktopServices();
    void RegisterHotKeys();
    void restorePosition();
    void restoreEffects();
    void bringOntoScreen();
    void SetTitle(const QString& title);

    // The command table's handlers that act on the window, its frames and
    // the playlist (frmMAINCommands.cpp), and how the controls follow the
    // state (frmMAINState.cpp).
    void registerCommands();
    void registerPlaylistCommands();
    void registerFrameCommands();
    void followState();
    void showItem();
    void showPosition();
    void showEffect(Effect effect);
    void showChecked(Command command, bool checked);

    // Element E of a control array, created with its container and handler
    // the first time it is asked for.
    OmButton* skinButton(Button button);
    OmToogle* skinToggle(Toggle toggle);
    OmSlider* skinSlider(std::size_t index);
    // The controls inside a frame, made on the first call, when the frame
    // first shows (frmMAINFrames.cpp); the lyrics frame's text box among them.
    void makeFrameControls(Frame frame);
    QPlainTextEdit& lyricsBox();

    // The menu (frmMAINMenu.cpp).
    void hMenu_Click(std::int32_t ItemNumber);
    // Shows the whole menu or one of its parts.
    void showMenu(MenuPart part);
    void askForStream();

    // Handlers (frmMAINHandlers.cpp).
    void btnSkin_Click(Button button);
    void tglSkin_Check(Toggle toggle);
    void sldSkin_Scroll(std::size_t index);
    void skinControl_MouseMove(const QWidget& control);
    void background_MouseDown(Qt::MouseButton button, QPoint point);
    void background_MouseMove(Qt::MouseButtons buttons, QPoint point);
    void background_MouseUp();
    void lstPlaylist_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
    void lstPlaylist_KeyUp(std::int16_t KeyCode);
    void lstPlaylist_MouseDown(std::int16_t Button, float Y);
    void lstPlaylist_OLEDragDrop(const QStringList& Data);

    // Assistive technology reads the skinned controls and the window's own
    // surfaces while the window lives.
    InstalledAccessibleFactory m_controlsAccessibility { accessibleControl };
    InstalledAccessibleFactory m_windowAccessibility { accessibleWindowPart };
    PlayerState& m_state;
    Commands& m_commands;
    MainControls m_controls;
    std::unique_ptr<OmPopupMenu> m_menu;
    std::unique_ptr<OmHotKeys> m_hotKeys;
    // The player on the session bus, for media keys and desktop widgets.
    std::unique_ptr<MprisService> m_mediaService;
    // The 30 ms tick of the title and the playlist's pulse.
    ScrollTimer* m_scrollTimer = nullptr;
    // The tooltip window, loaded before the skin and unloaded first.
    std::unique_ptr<frmTIP> m_tip;
    // The notification-area icon while the window is minimised to it.
    TrayIcon* m_trayIcon = nullptr;
    QImage m_background;
    QPoint m_pressPoint;
    std::unique_ptr<MainWindowFilter> m_filter;
};

}  // namespace omx
