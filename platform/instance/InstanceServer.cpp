/*
 * Serves the first instance's per-user Unix socket inside the Qt event loop. listen clears away a
 * stale socket of this user and binds a private, non-blocking listening socket. A socket notifier
 * then watches it. accept takes every waiting connection, closes those of other users and hands
 * each of the rest to a self-deleting InstanceConnection. Each message from a connection becomes
 * an activation or a command-line signal. close removes the notifier before the descriptor and
 * unlinks the socket path.
 */
#include "InstanceServer.h"

#include "InstanceConnection.h"
#include "InstanceMessage.h"
#include "UserFolders.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
    // Only this user's socket is removed, and a failed unlink also refuses the name.
    return S_ISSOCK(info.st_mode) && info.st_uid == ::getuid() && ::unlink(path.c_str()) == 0;
}

}  // namespace

InstanceServer::InstanceServer(std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , m_timeout(timeout)
{
}

InstanceServer::~InstanceServer()
{
    close();
}

bool InstanceServer::listen(const QString& name)
{
    close();
    const auto folder = userRuntimeFolder();
    if (!folder)
        return false;
    const std::string path = (*folder / name.toStdString()).string();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path || !mayTakeOver(path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // The folder is already private (0700); the socket itself is made so too.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::chmod(path.c_str(), 0600) != 0
        || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &InstanceServer::accept);
    return true;
}

void InstanceServer::close()
{
    if (m_fd < 0)
        return;
    // The notifier goes before the descriptor it watches is closed.
    m_notifier.reset();
    ::close(m_fd);
    m_fd = -1;
    ::unlink(m_path.c_str());
}

void InstanceServer::accept()
{
    // Keeps accepting until accept4 reports that nothing more is waiting, because one notifier
    // wake-up can stand for several connections.
    while (m_fd >= 0) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && errno == EINTR)
            continue;
        if (fd < 0)
            return;
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        // The connection is parented to the server, yet it deletes itself once it has answered or
        // been dropped.
        auto* connection = new InstanceConnection(fd, m_timeout, this);
        connect(connection, &InstanceConnection::messageReceived, this, [this](const QByteArray& message) {
            if (message.isEmpty())
                emit activationRequested();
            else
                emit commandLineReceived(message);
        });
    }
}

}  // namespace omx
