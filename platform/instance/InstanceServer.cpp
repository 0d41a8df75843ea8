#include "InstanceServer.h"

#include "InstanceMessage.h"
#include "UserFolders.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace omx {

namespace {

// Whether the name is free, or holds only a socket of ours left behind by an
// instance that died (we hold the instance lock, so no live one serves it).
bool mayTakeOver(const std::string& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::getuid() && ::unlink(path.c_str()) == 0;
}

}  // namespace

InstanceServer::InstanceServer(std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , m_timeout(timeout)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

bool InstanceServer::listen(const QString& name)
{
    const auto folder = userRuntimeFolder();
    if (!folder)
        return false;
    const std::string path = (*folder / name.toStdString()).string();
    return mayTakeOver(path) && m_server.listen(QString::fromStdString(path));
}

void InstanceServer::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
            socket->abort();
            continue;
        }
        // A peer that sends nothing, or only part of a message, is dropped in time.
        QTimer::singleShot(m_timeout, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        read(socket);
    }
}

void InstanceServer::read(QLocalSocket* socket)
{
    constexpr qint64 kHeader = 4;
    if (socket->bytesAvailable() < kHeader)
        return;
    char header[kHeader];
    socket->peek(header, kHeader);
    const quint32 length = qFromBigEndian<quint32>(header);
    if (length > kMaxInstanceMessage) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < kHeader + length)
        return;
    socket->skip(kHeader);
    const QByteArray message = socket->read(length);
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    // The receiver may run an event loop (a modal window), in which the
    // time-out can drop and delete the connection.
    const QPointer<QLocalSocket> guard(socket);
    if (message.isEmpty())
        emit activationRequested();
    else
        emit commandLineReceived(message);
    if (guard && socket->state() == QLocalSocket::ConnectedState) {
        socket->write(&kInstanceMessageHandled, 1);
        socket->disconnectFromServer();
    }
}

}  // namespace omx
