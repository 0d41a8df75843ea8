#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace omx {

class FramePanel;
class MainWindowFilter;
class MprisService;
class OmButton;
class OmHotKeys;
class OmList;
class OmPopupMenu;
class OmSlider;
class OmToogle;
class ScrollTimer;
class TextSurface;
class TrayIcon;
class frmTIP;

// The player's main window: borderless, drawn by the skin, holding the
// playlist, the skin's buttons, toggles and sliders, and the six frames laid
// over the playlist. Building it runs the whole load sequence: the skin, the
// stored settings, and the volume and effects sent to the audio cell.
class frmMAIN : public QWidget {
    Q_OBJECT

public:
    frmMAIN();
    ~frmMAIN() override;

    // The loaded main window, or null: what the modules work on.
    static frmMAIN* instance();

    // The unload sequence: hooks removed, playback stopped, playlist saved,
    // menu released, window hidden.
    void Unload();

    // "Ombrix v<major>.<minor>", the window's caption at rest.
    static QString versionCaption();
    void SetTitle(const QString& title);
    void SetScrollText(const QString& text);
    // The lyrics frame's text box, made on the first call.
    QPlainTextEdit& lyricsBox();
    // True: minimised; false: shown in its normal state and brought forward.
    void ShowOrMinimize(bool minimize);
    void focusPlaylist();

    void SearchFiles(const std::string& filePath, const std::string& filename, bool Recursive);
    void AddFileToList(const std::string& filename, const std::string& path);
    void hMenu_Click(std::int32_t ItemNumber);
    // Runs the command of the menu item with this key, as if it were picked.
    void runMenuCommand(const QString& key);
    void sldSkin_Scroll(int Index);
    // Runs the action of a system-wide key by its name (frmMAINKeys.cpp).
    void hKeys_HotKeyPress(const QString& sName, std::int32_t eModifiers, std::int32_t eKey);
    // Shows the whole menu (key empty) or the sub-menu holding the key.
    void showMenu(const QString& key, int alignment);

    void setBackgroundPicture(const QImage& picture);
    // Element E of a control array, created with its container and handler
    // the first time it is asked for.
    OmButton* skinButton(int index);
    OmToogle* skinToggle(int index);
    OmSlider* skinSlider(int index);

    // The form's controls.
    TextSurface* picScrollText;
    TextSurface* picInfoDisplay;
    OmList* lstPlaylist;
    std::array<OmButton*, 13> btnSkin {};
    std::array<OmToogle*, 4> tglSkin {};
    std::array<OmSlider*, 10> sldSkin {};
    std::array<FramePanel*, 6> picFrame {};
    // Null until lyricsBox() first makes it.
    QPlainTextEdit* txtLyrics = nullptr;
    OmList* lstFilesAndFolders;
    QLabel* lblFrameAddPathName;
    QLabel* lblFileTypesSupported;
    QLabel* lblFrameFileAssocOK;
    std::array<QLabel*, 10> lblEffects {};  // elements 3..9
    QLabel* lblFrameInfoDescription;
    QLineEdit* txt_SearchFilter;
    OmList* lst_Search;
    std::unique_ptr<OmPopupMenu> hMenu;
    std::unique_ptr<OmHotKeys> hKeys;
    // The player on the session bus, for media keys and desktop widgets.
    std::unique_ptr<MprisService> mediaService;
    // The 30 ms tick of the title and the playlist's pulse.
    ScrollTimer* scrollTimer = nullptr;
    // The tooltip window, loaded before the skin and unloaded first.
    std::unique_ptr<frmTIP> tipWindow;
    // The notification-area icon while the window is minimised to it.
    TrayIcon* trayIcon = nullptr;

    // State the skin leaves for the status surfaces.
    int skinInUse = 0;
    QColor pulseStart;
    QColor pulseEnd;
    QRect infoDisplayRect;
    int sortFilesMode = 0;
    int displayMode = 0;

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
    void createFrameControls();
    void nameControls();
    void RestoreSettings();
    // The hot keys and the media service, once the window has shown itself.
    void startDesktopServices();
    void RegisterHotKeys();
    void restorePosition();
    void restoreEffects();
    void bringOntoScreen();

    // Handlers (frmMAINHandlers.cpp).
    void btnSkin_Click(int Index);
    void tglSkin_Check(int Index);
    void skinControl_MouseMove(const QWidget& control);
    void background_MouseDown(Qt::MouseButton button, QPoint point);
    void background_MouseMove(Qt::MouseButtons buttons, QPoint point);
    void background_MouseUp();
    void lstPlaylist_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
    void lstPlaylist_KeyUp(std::int16_t KeyCode);
    void lstPlaylist_MouseDown(std::int16_t Button, float Y);
    void lstPlaylist_DblClick();
    void lstPlaylist_OLEDragDrop(const QStringList& Data);

    QImage m_background;
    QPoint m_pressPoint;
    std::unique_ptr<MainWindowFilter> m_filter;
};

}  // namespace omx
