#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariant>

namespace omx::test {

// The media-player service of one process on the session bus
// ("org.mpris.MediaPlayer2.ombrix..."), empty while it has none.
QString mprisServiceOf(const QDBusConnection& bus, qint64 pid);

// A property of the player's object, nested maps unpacked.
QVariant mprisProperty(
    const QDBusConnection& bus, const QString& service, const QString& interface, const QString& name);

}  // namespace omx::test
