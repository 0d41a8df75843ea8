#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>

namespace omx {

// One accepted connection of the per-user socket, read without ever
// blocking the event loop: a length-prefixed message is gathered as its
// bytes come in and handed on once complete; then the one-byte answer goes
// back and the connection ends. A message over the size limit, a peer that
// hangs up early and one that does not complete its message in time are
// dropped without an answer. The connection deletes itself once done.
class InstanceConnection : public QObject {
    Q_OBJECT

public:
    // Takes over a connected, non-blocking socket.
    InstanceConnection(int fd, std::chrono::milliseconds timeout, QObject* parent);
    ~InstanceConnection() override;
    InstanceConnection(const InstanceConnection&) = delete;
    InstanceConnection& operator=(const InstanceConnection&) = delete;

signals:
    // An empty message asks for activation.
    void messageReceived(const QByteArray& message);

private:
    void read();
    // How many more bytes the message needs, once its length is known.
    qsizetype missing() const;
    void finish(const QByteArray& message);
    void drop();

    int m_fd;
    QSocketNotifier m_notifier;
    QTimer m_deadline;
    QByteArray m_received;
};

}  // namespace omx
