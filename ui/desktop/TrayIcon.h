#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QSystemTrayIcon;

namespace omx {

struct MainControls;

// The notification-area icon that stands in for the main window while it is
// minimised with "HideInSystray" on: the window's icon, its caption as the
// tip, a click or double click to bring the window back, a small menu with
// the transport, and the wheel over it for the volume.
// The window leaves the screen only once the notification area shows the
// icon; a desktop without one, or one that does not take the icon in, keeps
// the window minimised instead, since a hidden window without an icon could
// never come back.
class TrayIcon : public QObject {
public:
    explicit TrayIcon(MainControls& form);
    ~TrayIcon() override;

    // With "HideInSystray" on and a notification area present, puts the
    // icon there and hides the window once it is shown: true. Otherwise
    // false, and the caller minimises the window as usual.
    bool HideInTray();
    void AddTrayIcon(const QString& tip);
    void ModifyTrayIcon(const QString& tip);
    // The icon's tip: "Artist - Title" from the tags of the item playing,
    // else the caption.
    QString TipText() const;
    // Also gives up a hiding still waiting for the icon.
    void RemoveTrayIcon();
    bool shown() const { return m_icon != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowStateChanged();
    void hideWhenIconShown();
    void showWindowSoon();
    void showMenu();

    MainControls& m_form;
    QSystemTrayIcon* m_icon = nullptr;
    // Looks every few milliseconds whether the icon is on the screen yet.
    QTimer m_iconWait;
    int m_iconWaitLeft = 0;
    bool m_minimisedBeforeHiding = false;
    // A click on the icon waits the double-click time for a second one.
    QTimer m_clickWait;
    // No notification area took the icon in: minimised windows stay on the
    // taskbar until the window is restored.
    bool m_trayRefused = false;
};

}  // namespace omx
