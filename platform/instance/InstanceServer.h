#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include <chrono>
#include <memory>
#include <string>

namespace omx {

// The first instance's side of the per-user socket: receives what later
// starts send and hands it on as signals. Connections of other users,
// messages over the size limit and messages not completed in time are
// dropped without an answer.
class InstanceServer : public QObject {
    Q_OBJECT

public:
    explicit InstanceServer(std::chrono::milliseconds timeout, QObject* parent = nullptr);
    ~InstanceServer() override;
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

    // Serves the socket of that name in the runtime folder. A socket left
    // there by a dead instance of this user is replaced; anything else in
    // its place (another user's socket, a file) makes this fail.
    bool listen(const QString& name);
    // Stops taking connections and removes the socket; connections already
    // taken are still answered.
    void close();

signals:
    void commandLineReceived(const QByteArray& commandLine);
    void activationRequested();

private:
    void accept();

    std::chrono::milliseconds m_timeout;
    int m_fd = -1;
    std::string m_path;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace omx
