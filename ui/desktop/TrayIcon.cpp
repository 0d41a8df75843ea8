#include "desktop/TrayIcon.h"

#include "OmPopupMenu.h"
#include "Settings.h"
#include "common/TrackTags.h"
#include "common/mSettings.h"
#include "model/Commands.h"
#include "model/PlayerState.h"
#include "widgets/MainControls.h"

#include <QApplication>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace omx {

namespace {

// How long a notification area may take to show a new icon (a loaded
// desktop takes a few hundred milliseconds), and how often to look.
constexpr int kIconWaitMs = 5000;
constexpr int kIconLookMs = 20;

// The icon's menu: the transport above showing the window and quitting.
struct TrayMenuItem {
    const char* caption;
    const char* key;
};
constexpr TrayMenuItem kTransportItems[] = {
    { "Play/Pause", "kSsPP" },
    { "Stop", "kSsSt" },
    { "Next", "kSsNx" },
    { "Previous", "kSsPv" },
};

bool hideInSystray()
{
    return settingToBoolean(mSettings::ReadSetting("HideInSystray", "False")).value_or(false);
}

// Whether the notification area shows the icon. An X11 tray maps the icon's
// window only once it has taken it in, and the window is exposed only while
// the tray itself is on the screen; Qt names that window "QSystemTrayIconSys".
// A tray that Qt reaches over D-Bus has no such window and shows every icon
// registered with it.
bool iconOnScreen(const QSystemTrayIcon& icon)
{
    bool hasWindow = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() != QLatin1String("QSystemTrayIconSys"))
            continue;
        hasWindow = true;
        if (widget->windowHandle() != nullptr && widget->windowHandle()->isExposed())
            return true;
    }
    return !hasWindow && icon.isVisible();
}

}  // namespace

TrayIcon::TrayIcon(MainControls& form)
    : QObject(form.window)
    , m_form(form)
{
    setObjectName(QStringLiteral("TrayIcon"));
    m_iconWait.setInterval(kIconLookMs);
    connect(&m_iconWait, &QTimer::timeout, this, &TrayIcon::hideWhenIconShown);
    m_clickWait.setSingleShot(true);
    m_clickWait.setInterval(QApplication::doubleClickInterval());
    connect(&m_clickWait, &QTimer::timeout, this, &TrayIcon::showWindowSoon);
    m_form.window->installEventFilter(this);
}

TrayIcon::~TrayIcon()
{
    RemoveTrayIcon();
}

bool TrayIcon::HideInTray()
{
    if (!hideInSystray() || !QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    AddTrayIcon(TipText());
    m_minimisedBeforeHiding = m_form.window->isMinimized();
    m_iconWaitLeft = kIconWaitMs / kIconLookMs;
    m_iconWait.start();
    return true;
}

void TrayIcon::hideWhenIconShown()
{
    QWidget& window = *m_form.window;
    if (window.isMinimized() != m_minimisedBeforeHiding) {
        // Restored or minimised another way meanwhile: that way decides.
        RemoveTrayIcon();
        return;
    }
    if (m_icon != nullptr && iconOnScreen(*m_icon)) {
        m_iconWait.stop();
        window.hide();
        return;
    }
    if (--m_iconWaitLeft > 0)
        return;
    // No notification area took the icon in: the window stays on the
    // taskbar, until it is restored.
    RemoveTrayIcon();
    m_trayRefused = true;
    window.showMinimized();
}

void TrayIcon::AddTrayIcon(const QString& tip)
{
    if (m_icon == nullptr) {
        m_icon = new QSystemTrayIcon(m_form.window->windowIcon(), this);
        // The wheel over the icon sets the volume.
        m_icon->installEventFilter(this);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // A click shows the window once it is clear that no second click
            // follows: the second click of a double click would otherwise
            // land where the icon was and take the keys from the window.
            if (reason == QSystemTrayIcon::Trigger)
                m_clickWait.start();
            else if (reason == QSystemTrayIcon::DoubleClick)
                showWindowSoon();
            else if (reason == QSystemTrayIcon::Context)
                // Out of the tray's own click handling first: the menu waits
                // until it closes.
                QTimer::singleShot(0, this, [this] { showMenu(); });
        });
    }
    m_icon->setToolTip(tip);
    m_icon->show();
}

// Out of the tray's own click handling first: showing the window ends the
// icon that is handling the click.
void TrayIcon::showWindowSoon()
{
    m_clickWait.stop();
    QTimer::singleShot(0, this, [this] { m_form.commands->run(Command::ShowWindow); });
}

void TrayIcon::ModifyTrayIcon(const QString& tip)
{
    if (m_icon != nullptr)
        m_icon->setToolTip(tip);
}

QString TrayIcon::TipText() const
{
    const PlayerState& state = *m_form.state;
    if (state.status() != PlayerState::Status::Stopped) {
        const TrackTags tags = ReadTrackTags(state.path());
        if (tags.hasArtistAndTitle())
            return tags.artist + QStringLiteral(" - ") + tags.title;
    }
    return state.caption();
}

void TrayIcon::RemoveTrayIcon()
{
    m_iconWait.stop();
    m_clickWait.stop();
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
    for (const TrayMenuItem& item : kTransportItems)
        menu.AddItem(QString::fromLatin1(item.caption), popup, QString::fromLatin1(item.key));
    menu.AddItem(QStringLiteral("-"), popup);
    menu.AddItem(QStringLiteral("Show application"), popup, QStringLiteral("kSsSh"));
    menu.AddItem(QStringLiteral("-"), popup);
    menu.AddItem(QStringLiteral("Exit application"), popup, QStringLiteral("kSsEx"));
    // Opens to the left of the pointer, as suits a tray at the screen's right.
    const int chosen = menu.ShowPopup(
        -1, -1, menu.IndexForKey(QStringLiteral("kSsTr")), OmPopupMenu::AlignRight, OmPopupMenu::RightButton);
    const QString key = chosen > 0 ? menu.ItemKey(chosen) : QString();
    // "Popup" has no key of its own: it is the parent of the header, found
    // again since the items may have moved while the menu was open.
    menu.RemoveItemByIndex(menu.ItemParentIndex(menu.IndexForKey(QStringLiteral("kSsTr"))));
    if (key == QStringLiteral("kSsPP")) {
        m_form.commands->run(m_form.state->playPauseCommand());
    } else if (key == QStringLiteral("kSsSt")) {
        m_form.commands->run(Command::Stop);
    } else if (key == QStringLiteral("kSsNx")) {
        m_form.commands->run(Command::Next);
    } else if (key == QStringLiteral("kSsPv")) {
        m_form.commands->run(Command::Previous);
    } else if (key == QStringLiteral("kSsSh")) {
        m_form.commands->run(Command::ShowWindow);
    } else if (key == QStringLiteral("kSsEx")) {
        RemoveTrayIcon();
        m_form.commands->run(Command::Quit);
    }
}

void TrayIcon::windowStateChanged()
{
    // A hiding under way settles its own outcome.
    if (m_iconWait.isActive())
        return;
    QWidget& window = *m_form.window;
    if (!window.isMinimized()) {
        m_trayRefused = false;
        if (window.isVisible())
            RemoveTrayIcon();
        return;
    }
    // Minimised by the desktop (its taskbar or keys) rather than by the
    // player's own button.
    if (window.isVisible() && m_icon == nullptr && !m_trayRefused)
        HideInTray();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_icon && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta != 0)
            m_form.commands->run(delta > 0 ? Command::VolumeUp : Command::VolumeDown);
        return true;
    }
    if (watched == m_form.window && event->type() == QEvent::WindowStateChange)
        // After the state has settled: hiding inside the change is undone
        // by the window system on some desktops.
        QTimer::singleShot(0, this, [this] { windowStateChanged(); });
    return false;
}

}  // namespace omx
