/*
 * Lets a test reach the player's media-player service as any other bus client would.
 * mprisServiceOf picks the service by name prefix and owning process id. mprisProperty reads one
 * property through the standard Properties Get call and returns an empty QVariant on an error
 * reply.
 */
#include "MprisClient.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace omx::test {

QString mprisServiceOf(const QDBusConnection& bus, qint64 pid)
{
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    for (const QString& name : names.value()) {
        // Several players may share the prefix on one bus; the process id picks this one.
        if (name.startsWith(QStringLiteral("org.mpris.MediaPlayer2.ombrix"))
            && bus.interface()->servicePid(name).value() == pid)
            return name;
    }
    return {};
}

QVariant mprisProperty(
    const QDBusConnection& bus, const QString& service, const QString& interface, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(service, QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << name;
    // With the event loop running: the service may live in this very process.
    const QDBusMessage reply = bus.call(get, QDBus::BlockWithGui);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    // A dictionary arrives as a QDBusArgument rather than a map, so it is demarshalled for callers
    // to compare with toMap.
    if (value.canConvert<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value;
}

}  // namespace omx::test
