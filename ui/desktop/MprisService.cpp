#include "desktop/MprisService.h"

#include "Impulses.h"
#include "OmList.h"
#include "OmSlider.h"
#include "common/mVisualizer.h"
#include "desktop/MprisPlayer.h"
#include "desktop/MprisRoot.h"
#include "playback/PlaybackEvents.h"
#include "playback/mCommandLine.h"
#include "playback/mPlayback.h"
#include "window/frmMAIN.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace omx {

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.ombrix");
constexpr std::int64_t kMicroseconds = 1000000;

// No bus to reach: an address naming a socket that is not there, or none
// and no socket where the bus library looks by default. Asking Qt for the
// bus anyway starts its bus thread for nothing.
bool sessionBusMissing()
{
    static const QString kUnixPath = QStringLiteral("unix:path=");
    QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return true;
        address = kUnixPath + runtime + QStringLiteral("/bus");
    }
    return address.startsWith(kUnixPath) && !address.contains(u',') && !address.contains(u';')
        && !QFileInfo::exists(address.mid(kUnixPath.size()));
}

}  // namespace

MprisService::MprisService(frmMAIN& form)
    : m_form(form)
{
    if (sessionBusMissing())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_onBus = bus.isConnected();
    if (!m_onBus)
        return;
    new MprisRoot(*this);
    new MprisPlayer(*this);
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors))
        return;
    m_serviceName = kServiceName;
    if (!bus.registerService(m_serviceName)) {
        m_serviceName
            = kServiceName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!bus.registerService(m_serviceName))
            m_serviceName.clear();
    }
    m_announced = playerProperties();
    connect(&PlaybackEvents::instance(), &PlaybackEvents::changed, this, [this] { announceChanges(); });
    connect(&PlaybackEvents::instance(), &PlaybackEvents::seeked, this, [this] {
        if (auto* player = findChild<MprisPlayer*>())
            emit player->Seeked(position());
    });
}

MprisService::~MprisService()
{
    if (!m_onBus)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_serviceName.isEmpty())
        bus.unregisterService(m_serviceName);
    bus.unregisterObject(kObjectPath);
}

QString MprisService::playbackStatus() const
{
    if (!m_form.sldSkin[0]->Enabled())
        return QStringLiteral("Stopped");
    return mPlayback::isFollowing() ? QStringLiteral("Playing") : QStringLiteral("Paused");
}

QString MprisService::trackId() const
{
    const ListItems& items = m_form.lstPlaylist->items();
    const std::int32_t current = items.ListCurrent();
    if (current < 0 || current >= items.ListCount())
        return {};
    return QStringLiteral("/org/ombrix/Track/%1").arg(current);
}

QVariantMap MprisService::metadata() const
{
    const QString id = trackId();
    if (id.isEmpty())
        return {};
    const ListItems& items = m_form.lstPlaylist->items();
    const std::int32_t current = items.ListCurrent();
    QVariantMap data;
    data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(id)));
    data.insert(QStringLiteral("xesam:title"), QString::fromUtf8(items.List(current)));
    data.insert(
        QStringLiteral("xesam:url"), QUrl::fromLocalFile(QString::fromUtf8(items.ListData(current))).toString());
    const OmSlider& position = *m_form.sldSkin[0];
    if (position.Enabled())
        data.insert(QStringLiteral("mpris:length"), static_cast<qlonglong>(position.Max()) * kMicroseconds);
    return data;
}

std::int64_t MprisService::position() const
{
    return static_cast<std::int64_t>(m_form.sldSkin[0]->Value()) * kMicroseconds;
}

double MprisService::volume() const
{
    return m_form.sldSkin[1]->Value() / 100.0;
}

bool MprisService::hasItems() const
{
    return m_form.lstPlaylist->items().ListCount() > 0;
}

bool MprisService::canSeek() const
{
    return m_form.sldSkin[0]->Enabled();
}

QStringList MprisService::supportedMimeTypes() const
{
    // "*.MP3;*.OGG;*.WAV" from the audio cell: audio/mpeg, audio/ogg, ...
    Variant answer = "";
    Variant unused = Variant::null();
    mVisualizer::sendBrainImpulse(IMPULSE_GET_FILE_TYPES, Variant::null(), answer, unused);
    const QMimeDatabase database;
    QStringList types;
    for (const QString& pattern : QString::fromStdString(answer.toTextOr("")).split(QLatin1Char(';'))) {
        for (const QMimeType& type : database.mimeTypesForFileName(pattern.toLower())) {
            if (!types.contains(type.name()))
                types.append(type.name());
        }
    }
    return types;
}

void MprisService::playPause()
{
    if (playbackStatus() == QLatin1String("Stopped"))
        mPlayback::PlayCurrent();
    else
        mPlayback::TogglePause();
}

void MprisService::play()
{
    if (playbackStatus() != QLatin1String("Playing"))
        playPause();
}

void MprisService::pause()
{
    if (playbackStatus() == QLatin1String("Playing"))
        mPlayback::TogglePause();
}

void MprisService::seek(std::int64_t offset)
{
    if (!canSeek())
        return;
    // Whole seconds, as the position slider moves: +2.6 s is +3 s.
    const auto seconds = static_cast<int>(std::lround(static_cast<double>(offset) / kMicroseconds));
    mPlayback::SeekTo(m_form.sldSkin[0]->Value() + seconds);
}

void MprisService::setPosition(const QString& id, std::int64_t target)
{
    // A position for an item no longer current, or beyond the end, is
    // ignored, as media players are asked to.
    if (!canSeek() || id != trackId() || target < 0 || target > m_form.sldSkin[0]->Max() * kMicroseconds)
        return;
    mPlayback::SeekTo(static_cast<int>(std::lround(static_cast<double>(target) / kMicroseconds)));
}

void MprisService::openUri(const QString& uri)
{
    const QUrl url(uri);
    if (url.isLocalFile())
        mCommandLine::HandleCommandLine("\"" + url.toLocalFile().toStdString() + "\"", false);
}

void MprisService::setVolume(double value)
{
    mPlayback::SetVolume(static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 100)));
}

QVariantMap MprisService::playerProperties() const
{
    return {
        { QStringLiteral("PlaybackStatus"), playbackStatus() },
        { QStringLiteral("Metadata"), metadata() },
        { QStringLiteral("Volume"), volume() },
        { QStringLiteral("CanGoNext"), hasItems() },
        { QStringLiteral("CanGoPrevious"), hasItems() },
        { QStringLiteral("CanPlay"), hasItems() },
        { QStringLiteral("CanSeek"), canSeek() },
    };
}

void MprisService::announceChanges()
{
    const QVariantMap now = playerProperties();
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    m_announced = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace omx
