#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>

#include "common/TrackTags.h"
#include "model/Command.h"
#include "model/PlaybackSwitch.h"

namespace omx {

class Commands;
class OmList;
class PlayerState;

// The player on the session bus as a media player that media keys, desktop
// widgets and command-line tools control: "org.mpris.MediaPlayer2.ombrix"
// (with ".instance<pid>" after it when another player holds that name),
// object /org/mpris/MediaPlayer2. It shows the player state and runs the
// commands the window's buttons run. Without a session bus the player goes
// on without it.
class MprisService : public QObject {
public:
    MprisService(PlayerState& state, Commands& commands, OmList& playlist);
    ~MprisService() override;

    Commands& commands() const { return m_commands; }

    // "Playing", "Paused" or "Stopped".
    QString playbackStatus() const;
    // The current item: its id, title, file and length.
    QVariantMap metadata() const;
    // Microseconds.
    std::int64_t position() const;
    // 0 to 1 for the volume's 0 to 100.
    double volume() const;
    bool hasItems() const;
    bool canSeek() const;
    // Random playback.
    bool shuffle() const;
    // "Track" while the item repeats, "Playlist" while the list does, else
    // "None".
    QString loopStatus() const;
    // The object path that names the current item, empty without one.
    QString trackId() const;
    QStringList supportedMimeTypes() const;

    // Runs a command for a caller on the bus and announces what it changed.
    void run(Command command, int argument = 0);
    void playPause();
    void play();
    void pause();
    // offset in microseconds from the present position.
    void seek(std::int64_t offset);
    void setPosition(const QString& trackId, std::int64_t position);
    void openUri(const QString& uri);
    void setVolume(double volume);
    void setShuffle(bool on);
    // Turns the repeat options to what the status names; an unknown status
    // changes nothing.
    void setLoopStatus(const QString& status);

private:
    // The properties whose values differ from those last announced, once
    // the present operation is done.
    void announceSoon();
    void announceChanges();
    QVariantMap playerProperties() const;
    // Runs the option's command when the option is not already as asked.
    void setSwitch(PlaybackSwitch option, bool on);

    PlayerState& m_state;
    Commands& m_commands;
    OmList& m_playlist;
    QString m_serviceName;
    bool m_onBus = false;  // connected and our objects registered
    QVariantMap m_announced;
    // The tags of the item last described, read again only when the item
    // changes: the metadata is built for every announcement.
    const TrackTags& tagsOf(const std::string& path) const;
    mutable std::string m_tagsPath;
    mutable TrackTags m_tags;
    bool m_announcing = false;
};

}  // namespace omx
