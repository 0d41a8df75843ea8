/*
 * Lets a later start of the player hand one command line to the first instance over its per-user
 * Unix socket. connect resolves the socket path in the runtime folder and refuses a peer of
 * another user. Only after that does it make the socket non-blocking. send puts a four-byte
 * big-endian length in front of the text, writes it as fast as the socket takes it and then waits
 * for the one-byte answer, and every wait shares one deadline through waitFor. The socket is
 * closed when the client is destroyed.
 */
#include "InstanceClient.h"

#include "InstanceMessage.h"
#include "UserFolders.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace omx {

namespace {

using Clock = std::chrono::steady_clock;

// Waits until the socket is ready for events or the deadline has passed.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    while (true) {
        // The time left is worked out again each round, so a retried poll never stretches the
        // shared deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry { fd, events, 0 };
        const int ready = ::poll(&entry, 1, static_cast<int>(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

}  // namespace

std::optional<InstanceClient> InstanceClient::connect(const std::string& name)
{
    const auto folder = userRuntimeFolder();
    if (!folder)
        return std::nullopt;
    const std::string path = (*folder / name).string();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path that does not fit together with its ending NUL is refused, not cut.
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    // The socket is wrapped at once, so every failing return below closes it through the
    // destructor.
    InstanceClient client(fd);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || !peerIsThisUser(fd))
        return std::nullopt;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    return client;
}

InstanceClient::InstanceClient(InstanceClient&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{
}

InstanceClient::~InstanceClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceClient::send(std::string_view commandLine, std::chrono::milliseconds timeout)
{
    if (commandLine.size() > kMaxInstanceMessage)
        return false;
    const auto deadline = Clock::now() + timeout;
    const auto length = static_cast<uint32_t>(commandLine.size());
    // A length of 10 gives the bytes 0, 0, 0, 10 in front of the text.
    std::string message = { static_cast<char>(length >> 24), static_cast<char>(length >> 16),
        static_cast<char>(length >> 8), static_cast<char>(length) };
    message += commandLine;

    std::string_view rest = message;
    while (!rest.empty()) {
        if (!waitFor(m_fd, POLLOUT, deadline))
            return false;
        const ssize_t sent = ::send(m_fd, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (sent <= 0)
            return false;
        rest.remove_prefix(static_cast<size_t>(sent));
    }
    // Any reply other than the single handled byte counts as failure, and so does a closed
    // connection.
    while (waitFor(m_fd, POLLIN, deadline)) {
        char answer = 0;
        const ssize_t received = ::recv(m_fd, &answer, 1, 0);
        if (received < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        return received == 1 && answer == kInstanceMessageHandled;
    }
    return false;
}

}  // namespace omx
