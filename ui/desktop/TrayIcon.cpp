#include "desktop/TrayIcon.h"

#include "OmPopupMenu.h"
#include "Settings.h"
#include "common/mSettings.h"
#include "model/Commands.h"
#include "model/PlayerState.h"
#include "widgets/MainControls.h"

#include <QEvent>
#include <QSystemTrayIcon>
#include <QTimer>

namespace omx {

namespace {

bool hideInSystray()
{
    return settingToBoolean(mSettings::ReadSetting("HideInSystray", "False")).value_or(false);
}

}  // namespace

TrayIcon::TrayIcon(MainControls& form)
    : QObject(form.window)
    , m_form(form)
{
    setObjectName(QStringLiteral("TrayIcon"));
    m_form.window->installEventFilter(this);
}

TrayIcon::~TrayIcon()
{
    RemoveTrayIcon();
}

void TrayIcon::AddTrayIcon(const QString& tip)
{
    if (m_icon == nullptr) {
        m_icon = new QSystemTrayIcon(m_form.window->windowIcon(), this);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                m_form.commands->run(Command::ShowWindow);
            else if (reason == QSystemTrayIcon::Context)
                // Out of the tray's own click handling first: the menu
                // waits until it closes, and its exit item ends the icon.
                QTimer::singleShot(0, this, [this] { showMenu(); });
        });
    }
    m_icon->setToolTip(tip);
    m_icon->show();
}

void TrayIcon::ModifyTrayIcon(const QString& tip)
{
    if (m_icon != nullptr)
        m_icon->setToolTip(tip);
}

void TrayIcon::RemoveTrayIcon()
{
    if (m_icon == nullptr)
        return;
    m_icon->hide();
    delete m_icon;
    m_icon = nullptr;
}

void TrayIcon::showMenu()
{
    if (m_form.menu == nullptr)
        return;
    OmPopupMenu& menu = *m_form.menu;
    const int popup = menu.AddItem(QStringLiteral("Popup"));
    menu.Header(menu.AddItem(PlayerState::versionCaption(), popup, QStringLiteral("kSsTr")), true);
    menu.AddItem(QStringLiteral("Show application"), popup, QStringLiteral("kSsSh"));
    menu.AddItem(QStringLiteral("-"), popup);
    menu.AddItem(QStringLiteral("Exit application"), popup, QStringLiteral("kSsEx"));
    // Opens to the left of the pointer, as suits a tray at the screen's right.
    const int chosen = menu.ShowPopup(
        -1, -1, menu.IndexForKey(QStringLiteral("kSsTr")), OmPopupMenu::AlignRight, OmPopupMenu::RightButton);
    const QString key = chosen > 0 ? menu.ItemKey(chosen) : QString();
    menu.RemoveItemByIndex(menu.IndexForKey(QStringLiteral("Popup")));
    if (key == QStringLiteral("kSsSh")) {
        m_form.commands->run(Command::ShowWindow);
    } else if (key == QStringLiteral("kSsEx")) {
        RemoveTrayIcon();
        m_form.commands->run(Command::Quit);
    }
}

void TrayIcon::windowStateChanged()
{
    if (!hideInSystray())
        return;
    if (!m_form.window->isMinimized()) {
        RemoveTrayIcon();
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    AddTrayIcon(m_form.state->caption());
    m_form.window->hide();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form.window && event->type() == QEvent::WindowStateChange)
        // After the state has settled: hiding inside the change is undone
        // by the window system on some desktops.
        QTimer::singleShot(0, this, [this] { windowStateChanged(); });
    return false;
}

}  // namespace omx
