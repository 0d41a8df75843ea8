#include "InstanceConnection.h"

#include "InstanceMessage.h"

#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace omx {

namespace {

constexpr qsizetype kHeader = 4;

}  // namespace

InstanceConnection::InstanceConnection(int fd, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent)
    , m_fd(fd)
    , m_notifier(fd, QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &InstanceConnection::read);
    // A peer that sends nothing, or only part of a message, is dropped in time.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &InstanceConnection::drop);
    m_deadline.start(timeout);
}

InstanceConnection::~InstanceConnection()
{
    m_notifier.setEnabled(false);
    if (m_fd >= 0)
        ::close(m_fd);
}

qsizetype InstanceConnection::missing() const
{
    if (m_received.size() < kHeader)
        return kHeader - m_received.size();
    const quint32 length = qFromBigEndian<quint32>(m_received.constData());
    return kHeader + static_cast<qsizetype>(length) - m_received.size();
}

void InstanceConnection::read()
{
    while (m_fd >= 0) {
        const qsizetype want = missing();
        if (want == 0) {
            finish(m_received.mid(kHeader));
            return;
        }
        const qsizetype had = m_received.size();
        m_received.resize(had + want);
        const ssize_t got = ::recv(m_fd, m_received.data() + had, static_cast<size_t>(want), 0);
        m_received.resize(had + std::max<ssize_t>(got, 0));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (got <= 0) {
            drop();
            return;
        }
        // Refused from the length alone, before its bytes are waited for.
        if (m_received.size() == kHeader && qFromBigEndian<quint32>(m_received.constData()) > kMaxInstanceMessage) {
            drop();
            return;
        }
    }
}

void InstanceConnection::finish(const QByteArray& message)
{
    m_notifier.setEnabled(false);
    m_deadline.stop();
    // The receiver may run an event loop (a modal window); the peer gives up
    // on its own time-out meanwhile, and a late answer then goes nowhere.
    const QPointer<InstanceConnection> guard(this);
    emit messageReceived(message);
    if (!guard)
        return;
    ::send(m_fd, &kInstanceMessageHandled, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    drop();
}

void InstanceConnection::drop()
{
    m_notifier.setEnabled(false);
    m_deadline.stop();
    if (m_fd >= 0) {
        // Closing with bytes still unread makes the peer see a reset instead
        // of an orderly end, so what has come is read away first; a peer
        // that keeps sending gets the reset after 64 KiB.
        char discard[4096];
        for (int round = 0; round < 16 && ::recv(m_fd, discard, sizeof discard, MSG_DONTWAIT) > 0; ++round) { }
        ::close(m_fd);
        m_fd = -1;
    }
    deleteLater();
}

}  // namespace omx
