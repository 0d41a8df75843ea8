/*
 * Each setter stores its field and emits the signal for that field. It also emits changed when the
 * field is status, item, length or volume.
 */
#include "model/PlayerState.h"

namespace omx {

QString PlayerState::versionCaption()
{
    return QStringLiteral("Ombrix v%1.%2").arg(OMX_VERSION_MAJOR).arg(OMX_VERSION_MINOR);
}

QString PlayerState::caption() const
{
    return m_status == Status::Stopped ? versionCaption() : m_title;
}

void PlayerState::startItem(const QString& title, const std::string& path)
{
    m_title = title;
    m_path = path;
    // Position and length are reset together; until setLength gives a positive length, seekable()
    // is false.
    m_position = 0;
    m_length = 0;
    m_status = Status::Playing;
    emit itemChanged();
    emit statusChanged();
    emit changed();
}

void PlayerState::setLength(int seconds)
{
    // A negative length is stored as 0, the value for unknown: -5 gives 0.
    m_length = seconds > 0 ? seconds : 0;
    emit lengthChanged();
    emit changed();
}

void PlayerState::setStatus(Status status)
{
    // An unchanged status emits nothing.
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
    emit changed();
}

void PlayerState::stop()
{
    // Emits all three signals and changed, whether or not anything was playing.
    m_status = Status::Stopped;
    m_title.clear();
    m_path.clear();
    m_position = 0;
    m_length = 0;
    emit itemChanged();
    emit statusChanged();
    emit lengthChanged();
    emit changed();
}

void PlayerState::setPosition(int seconds)
{
    // An unchanged position emits nothing, so a poll that sets the same second every tick wakes no
    // listener.
    if (seconds == m_position)
        return;
    m_position = seconds;
    emit positionChanged();
}

void PlayerState::seekTo(int seconds)
{
    setPosition(seconds);
    // seeked is emitted even when the position did not move, although setPosition then stays
    // silent.
    emit seeked();
}

void PlayerState::setVolume(int volume)
{
    // Stored as given and signalled every time, changed or not.
    m_volume = volume;
    emit volumeChanged();
    emit changed();
}

void PlayerState::setSwitch(PlaybackSwitch option, bool on)
{
    m_switches[static_cast<std::size_t>(option)] = on;
    emit switchChanged(option);
}

void PlayerState::setEffectPosition(Effect effect, int position)
{
    m_effects[static_cast<std::size_t>(effect)] = position;
    emit effectChanged(effect);
}

}  // namespace omx
