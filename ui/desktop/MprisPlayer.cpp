/*
 * Forwards each property read, property write and method call of the player interface to the
 * shared MprisService, which reads the player state and runs the commands. Next, Previous and Stop
 * go straight to its command runner. Play, pause and the seeks go through the service's own
 * checks.
 */
#include "desktop/MprisPlayer.h"

#include "desktop/MprisService.h"
#include "model/Commands.h"

namespace omx {

MprisPlayer::MprisPlayer(MprisService& service)
    : QDBusAbstractAdaptor(&service)
    , m_service(service)
{
    // With automatic relaying, signals of the parent service whose signatures match this adaptor's
    // signals are emitted on the bus as well.
    setAutoRelaySignals(true);
}

QString MprisPlayer::PlaybackStatus() const
{
    return m_service.playbackStatus();
}

QVariantMap MprisPlayer::Metadata() const
{
    return m_service.metadata();
}

double MprisPlayer::Volume() const
{
    return m_service.volume();
}

void MprisPlayer::setVolume(double volume)
{
    m_service.setVolume(volume);
}

qlonglong MprisPlayer::Position() const
{
    return m_service.position();
}

bool MprisPlayer::CanGoNext() const
{
    // One answer serves the next, previous and play properties, since all three need only a
    // non-empty playlist.
    return m_service.hasItems();
}

bool MprisPlayer::CanSeek() const
{
    return m_service.canSeek();
}

bool MprisPlayer::Shuffle() const
{
    return m_service.shuffle();
}

void MprisPlayer::setShuffle(bool on)
{
    m_service.setShuffle(on);
}

QString MprisPlayer::LoopStatus() const
{
    return m_service.loopStatus();
}

void MprisPlayer::setLoopStatus(const QString& status)
{
    m_service.setLoopStatus(status);
}

void MprisPlayer::Next()
{
    m_service.run(Command::Next);
}

void MprisPlayer::Previous()
{
    m_service.run(Command::Previous);
}

void MprisPlayer::Pause()
{
    m_service.pause();
}

void MprisPlayer::PlayPause()
{
    m_service.playPause();
}

void MprisPlayer::Stop()
{
    m_service.run(Command::Stop);
}

void MprisPlayer::Play()
{
    m_service.play();
}

void MprisPlayer::Seek(qlonglong Offset)
{
    m_service.seek(Offset);
}

void MprisPlayer::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    m_service.setPosition(TrackId.path(), Position);
}

void MprisPlayer::OpenUri(const QString& Uri)
{
    m_service.openUri(Uri);
}

}  // namespace omx
