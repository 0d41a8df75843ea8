/*
 * Publishes the player on the session bus as one object that carries the MprisRoot and MprisPlayer
 * adaptors. Reads come from PlayerState and the playlist. Writes and calls go through run, which
 * runs the command and then announces at once what changed. Changes made elsewhere arrive as
 * PlayerState signals, and announceSoon gathers them into a single queued announceChanges.
 * announceChanges compares the current property map with m_announced and sends only the
 * differences. Without a reachable bus the constructor stops early.
 */
#include "desktop/MprisService.h"

#include "widgets/ControlNames.h"

#include "Impulses.h"
#include "OmList.h"
#include "common/UiLog.h"
#include "common/mVisualizer.h"
#include "desktop/MprisPlayer.h"
#include "desktop/MprisRoot.h"
#include "desktop/mAssocExt.h"
#include "model/Commands.h"
#include "model/PlayerState.h"
#include "playback/mCommandLine.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace omx {

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.ombrix");
// Bus positions and lengths are in microseconds, while the player state counts whole seconds.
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
    // Only a single plain unix:path address can be checked for its socket; an address list or
    // another transport is left to the bus library. With runtime directory R and no bus address,
    // the address is unix:path=R/bus, which counts as missing when R/bus does not exist.
    return address.startsWith(kUnixPath) && !address.contains(u',') && !address.contains(u';')
        && !QFileInfo::exists(address.mid(kUnixPath.size()));
}

}  // namespace

MprisService::MprisService(PlayerState& state, Commands& commands, OmList& playlist)
    : m_state(state)
    , m_commands(commands)
    , m_playlist(playlist)
{
    if (sessionBusMissing())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_onBus = bus.isConnected();
    if (!m_onBus) {
        qCWarning(uiLog) << "No media service: the session bus cannot be reached:" << bus.lastError().message();
        return;
    }
    // Both adaptors are children of this object, so Qt deletes them with it, and ExportAdaptors
    // publishes them under the object path.
    new MprisRoot(*this);
    new MprisPlayer(*this);
    if (!bus.registerObject(kObjectPath, this, QDBusConnection::ExportAdaptors)) {
        qCWarning(uiLog) << "No media service: its object could not be registered:" << bus.lastError().message();
        return;
    }
    m_serviceName = kServiceName;
    // When the plain name is taken, a name ending in .instance and the process id is tried, such
    // as .instance4242. If that fails too, the object stays registered without a bus name.
    if (!bus.registerService(m_serviceName)) {
        m_serviceName
            = kServiceName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!bus.registerService(m_serviceName)) {
            qCWarning(uiLog) << "The media service has no bus name:" << bus.lastError().message();
            m_serviceName.clear();
        }
    }
    // This map is the baseline, so the first announcement carries only changes made after
    // construction.
    m_announced = playerProperties();
    // One operation changes several properties in turn (a new item, then its
    // length): they are announced together once it is done.
    connect(&m_state, &PlayerState::changed, this, &MprisService::announceSoon);
    connect(&m_state, &PlayerState::switchChanged, this, &MprisService::announceSoon);
    // Seeked carries the new position in microseconds. The adaptor is found among the children
    // created above.
    connect(&m_state, &PlayerState::seeked, this, [this] {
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
    return statusName(m_state.status());
}

// The id is the playlist index under an own path, so item 3 gives /org/ombrix/Track/3. With no
// current item the id is empty, and metadata then returns an empty map.
QString MprisService::trackId() const
{
    const ListItems& items = m_playlist.items();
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
    const ListItems& items = m_playlist.items();
    const std::int32_t current = items.ListCurrent();
    QVariantMap data;
    data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(id)));
    // The tags come through the one-path cache of tagsOf, because metadata is built again for
    // every announcement.
    const TrackTags& tags = tagsOf(std::string(items.ListData(current)));
    data.insert(
        QStringLiteral("xesam:title"), tags.title.isEmpty() ? QString::fromUtf8(items.List(current)) : tags.title);
    data.insert(
        QStringLiteral("xesam:url"), QUrl::fromLocalFile(QString::fromUtf8(items.ListData(current))).toString());
    if (!tags.artist.isEmpty())
        data.insert(QStringLiteral("xesam:artist"), QStringList { tags.artist });
    if (!tags.album.isEmpty())
        data.insert(QStringLiteral("xesam:album"), tags.album);
    if (tags.track > 0)
        data.insert(QStringLiteral("xesam:trackNumber"), tags.track);
    if (!tags.genre.isEmpty())
        data.insert(QStringLiteral("xesam:genre"), QStringList { tags.genre });
    // The tag's length is used first. The player's length is used only for a seekable item, and
    // when neither is known, mpris:length is left out.
    const int length = tags.lengthSeconds > 0 ? tags.lengthSeconds : (m_state.seekable() ? m_state.length() : 0);
    if (length > 0)
        data.insert(QStringLiteral("mpris:length"), static_cast<qlonglong>(length) * kMicroseconds);
    return data;
}

const TrackTags& MprisService::tagsOf(const std::string& path) const
{
    // Only a change of path reads the file again. The returned reference points at the cached
    // member and changes when a different path is asked for.
    if (path != m_tagsPath) {
        m_tags = ReadTrackTags(path);
        m_tagsPath = path;
    }
    return m_tags;
}

std::int64_t MprisService::position() const
{
    return static_cast<std::int64_t>(m_state.position()) * kMicroseconds;
}

double MprisService::volume() const
{
    // The state's volume runs from 0 to 100, so 75 becomes 0.75.
    return m_state.volume() / 100.0;
}

bool MprisService::hasItems() const
{
    return m_playlist.items().ListCount() > 0;
}

bool MprisService::canSeek() const
{
    return m_state.seekable();
}

bool MprisService::shuffle() const
{
    return m_state.isOn(PlaybackSwitch::Random);
}

QString MprisService::loopStatus() const
{
    // Repeating the item wins over repeating the list when both are on, as
    // in playback.
    if (m_state.isOn(PlaybackSwitch::RepeatItem))
        return QStringLiteral("Track");
    if (m_state.isOn(PlaybackSwitch::RepeatList))
        return QStringLiteral("Playlist");
    return QStringLiteral("None");
}

QStringList MprisService::supportedMimeTypes() const
{
    // The file types come back in answer as text. The reply in the last argument is not used.
    Variant answer = "";
    Variant unused = Variant::null();
    mVisualizer::sendBrainImpulse(IMPULSE_GET_FILE_TYPES, Variant::null(), answer, unused);
    return mAssocExt::audioMimeTypes(QString::fromStdString(answer.toTextOr("")));
}

void MprisService::run(Command command, int argument)
{
    m_commands.run(command, argument);
    // Before the call's reply: a client that waits for the reply and then
    // looks at the last announcement finds this call's.
    announceChanges();
}

void MprisService::playPause()
{
    run(m_state.playPauseCommand());
}

void MprisService::play()
{
    // Play and Pause toggle only when the status differs, so a repeated Play keeps playing instead
    // of pausing.
    if (m_state.status() != PlayerState::Status::Playing)
        playPause();
}

void MprisService::pause()
{
    if (m_state.status() == PlayerState::Status::Playing)
        run(Command::Pause);
}

void MprisService::seek(std::int64_t offset)
{
    if (!canSeek())
        return;
    // Whole seconds, as the position slider moves: +2.6 s is +3 s.
    const auto seconds = static_cast<int>(std::lround(static_cast<double>(offset) / kMicroseconds));
    run(Command::SeekTo, m_state.position() + seconds);
}

void MprisService::setPosition(const QString& id, std::int64_t target)
{
    // A position for an item no longer current, or beyond the end, is
    // ignored, as media players are asked to.
    if (!canSeek() || id != trackId() || target < 0 || target > m_state.length() * kMicroseconds)
        return;
    // A target of 61 500 000 µs rounds to second 62.
    run(Command::SeekTo, static_cast<int>(std::lround(static_cast<double>(target) / kMicroseconds)));
}

void MprisService::openUri(const QString& uri)
{
    const QUrl url(uri);
    // Only local files are opened. Each is passed as one quoted path, as if named on the command
    // line, and any other scheme is ignored.
    if (url.isLocalFile())
        mCommandLine::HandleCommandLine(m_playlist, m_state, "\"" + url.toLocalFile().toStdString() + "\"", false);
}

void MprisService::setVolume(double value)
{
    // The value is clamped to 0..1 and scaled, so 0.456 becomes 46.
    run(Command::SetVolume, static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 100)));
}

void MprisService::setShuffle(bool on)
{
    setSwitch(PlaybackSwitch::Random, on);
}

void MprisService::setLoopStatus(const QString& status)
{
    const bool track = status == QStringLiteral("Track");
    const bool playlist = status == QStringLiteral("Playlist");
    // An unknown status changes nothing. A known status sets both repeat switches, so "Playlist"
    // also turns item repeat off.
    if (!track && !playlist && status != QStringLiteral("None"))
        return;
    setSwitch(PlaybackSwitch::RepeatItem, track);
    setSwitch(PlaybackSwitch::RepeatList, playlist);
}

void MprisService::setSwitch(PlaybackSwitch option, bool on)
{
    // The same command serves both directions, so it is sent only when the switch differs from the
    // wanted state.
    if (m_state.isOn(option) != on)
        run(playbackSwitchEntry(option).command);
}

QVariantMap MprisService::playerProperties() const
{
    // Position is not in this map, so its steady change never triggers an announcement, and
    // clients learn of jumps through Seeked.
    return {
        { QStringLiteral("PlaybackStatus"), playbackStatus() },
        { QStringLiteral("Metadata"), metadata() },
        { QStringLiteral("Volume"), volume() },
        { QStringLiteral("CanGoNext"), hasItems() },
        { QStringLiteral("CanGoPrevious"), hasItems() },
        { QStringLiteral("CanPlay"), hasItems() },
        { QStringLiteral("CanSeek"), canSeek() },
        { QStringLiteral("Shuffle"), shuffle() },
        { QStringLiteral("LoopStatus"), loopStatus() },
    };
}

void MprisService::announceSoon()
{
    // The flag allows at most one queued announcement, however many state signals arrive before
    // the event loop runs it.
    if (!m_announcing) {
        m_announcing = true;
        QMetaObject::invokeMethod(this, &MprisService::announceChanges, Qt::QueuedConnection);
    }
}

void MprisService::announceChanges()
{
    m_announcing = false;
    const QVariantMap now = playerProperties();
    QVariantMap changed;
    for (auto it = now.begin(); it != now.end(); ++it) {
        // Only values that differ from the last announcement are sent.
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    m_announced = now;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The arguments are the interface name, the changed properties with their values, and an empty
    // list of invalidated properties.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace omx
