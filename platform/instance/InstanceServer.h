#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>

#include <chrono>

class QLocalSocket;

namespace omx {

// The first instance's side of the per-user socket: receives what later
// starts send and hands it on as signals. Connections of other users,
// messages over the size limit and messages not completed in time are
// dropped without an answer.
class InstanceServer : public QObject {
    Q_OBJECT

public:
    explicit InstanceServer(std::chrono::milliseconds timeout, QObject* parent = nullptr);

    // Serves the socket of that name in the runtime folder. A socket left
    // there by a dead instance of this user is replaced; anything else in
    // its place (another user's socket, a file) makes this fail.
    bool listen(const QString& name);
    void close() { m_server.close(); }

signals:
    void commandLineReceived(const QByteArray& commandLine);
    void activationRequested();

private:
    void accept();
    void read(QLocalSocket* socket);

    QLocalServer m_server;
    std::chrono::milliseconds m_timeout;
};

}  // namespace omx
