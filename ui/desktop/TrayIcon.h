#pragma once

#include <QObject>
#include <QString>

class QSystemTrayIcon;

namespace omx {

struct MainControls;

// The notification-area icon that stands in for the main window while it is
// minimised with "HideInSystray" on: the window's icon, its caption as the
// tip, a double click to bring the window back and a small menu. A desktop
// without a notification area keeps the window minimised instead of hiding
// it, since a hidden window without an icon could never come back.
class TrayIcon : public QObject {
public:
    explicit TrayIcon(MainControls& form);
    ~TrayIcon() override;

    void AddTrayIcon(const QString& tip);
    void ModifyTrayIcon(const QString& tip);
    void RemoveTrayIcon();
    bool shown() const { return m_icon != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowStateChanged();
    void showMenu();

    MainControls& m_form;
    QSystemTrayIcon* m_icon = nullptr;
};

}  // namespace omx
