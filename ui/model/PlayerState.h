#pragma once

#include "model/Command.h"
#include "model/Effects.h"
#include "model/PlaybackSwitch.h"

#include <QObject>
#include <QString>

#include <array>
#include <string>

namespace omx {

// What the player is doing and how it is set: the one place playback status,
// the item playing, position, length, volume, the playback switches and the
// effects are read from. The playback controller and the option switches
// write it; the window, the frames, the tray and the media service show it.
class PlayerState : public QObject {
    Q_OBJECT

public:
    enum class Status { Stopped, Playing, Paused };

    // "Ombrix v<major>.<minor>", the caption while nothing plays.
    static QString versionCaption();

    Status status() const { return m_status; }
    // What a single play/pause control runs now: Play while stopped, else
    // Pause (which also resumes).
    Command playPauseCommand() const { return m_status == Status::Stopped ? Command::Play : Command::Pause; }
    // The item started last, as the playlist shows it and its path; empty
    // while stopped.
    const QString& title() const { return m_title; }
    const std::string& path() const { return m_path; }
    // The title while an item plays or pauses, the version otherwise.
    QString caption() const;
    // Whole seconds; the length is 0 where the engine knows none (streams).
    int position() const { return m_position; }
    int length() const { return m_length; }
    // A track of known length is playing or paused: its position can move.
    bool seekable() const { return m_status != Status::Stopped && m_length > 0; }
    // 0..100.
    int volume() const { return m_volume; }
    bool isOn(PlaybackSwitch option) const { return m_switches[static_cast<std::size_t>(option)]; }
    // The effect's slider position (see Effects.h for what it means).
    int effectPosition(Effect effect) const { return m_effects[static_cast<std::size_t>(effect)]; }

    // A new item has started: status Playing, position and length 0.
    void startItem(const QString& title, const std::string& path);
    void setLength(int seconds);
    void setStatus(Status status);
    // Status Stopped, no item, no length.
    void stop();
    void setPosition(int seconds);
    // The position jumped by a seek, not by playing on.
    void seekTo(int seconds);
    // The poll timer's tick while a track is followed.
    void poll() { emit polled(); }
    // An item did not play, and why ("not found", "damaged", ...).
    void refuse(const QString& title, const QString& reason) { emit refused(title, reason); }
    void setVolume(int volume);
    void setSwitch(PlaybackSwitch option, bool on);
    void setEffectPosition(Effect effect, int position);

signals:
    void statusChanged();
    // A new item started, or the item ended with a stop.
    void itemChanged();
    void lengthChanged();
    void positionChanged();
    void seeked();
    void polled();
    void refused(const QString& title, const QString& reason);
    void volumeChanged();
    void switchChanged(omx::PlaybackSwitch option);
    void effectChanged(omx::Effect effect);
    // Any of status, item, length or volume: for those that compare for
    // themselves what did.
    void changed();

private:
    Status m_status = Status::Stopped;
    QString m_title;
    std::string m_path;
    int m_position = 0;
    int m_length = 0;
    int m_volume = 80;
    std::array<bool, kPlaybackSwitches.size()> m_switches {};
    std::array<int, kEffects.size()> m_effects { [] {
        std::array<int, kEffects.size()> positions {};
        for (std::size_t i = 0; i < kEffects.size(); ++i)
            positions[i] = kEffects[i].defaultPosition;
        return positions;
    }() };
};

}  // namespace omx
