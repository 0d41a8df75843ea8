/*
 * Builds single-instance handling on InstanceServer and InstanceClient under one socket name. The
 * first instance calls MarkInstanceWindow, which wires the server's signals before it listens. A
 * later start calls FindInstanceWindow, then sends either an empty message or its command line.
 */
#include "mInstance.h"

#include "CopyDataEvent.h"
#include "InstanceMessage.h"

#include <QApplication>
#include <QWidget>

namespace omx::mInstance {

namespace {

QWidget* windowOf(int32_t window)
{
    // Going through uint32_t stops sign extension: a window of -1 becomes 0xFFFFFFFF, not a 64-bit
    // id with all bits set.
    return QWidget::find(static_cast<WId>(static_cast<uint32_t>(window)));
}

}  // namespace

void DeliverCommandLine(int32_t window, const QByteArray& commandLine)
{
    // If no widget has that id, the command line is dropped.
    if (QWidget* target = windowOf(window)) {
        CopyDataEvent event(commandLine);
        // sendEvent delivers at once, so an event on the stack is enough.
        QCoreApplication::sendEvent(target, &event);
    }
}

bool MarkInstanceWindow(InstanceServer& server, int32_t window, const std::function<void()>& activate)
{
    // With the server as context, these connections end when the server is destroyed.
    QObject::connect(&server, &InstanceServer::commandLineReceived, &server,
        [window](const QByteArray& bytes) { DeliverCommandLine(window, bytes); });
    QObject::connect(&server, &InstanceServer::activationRequested, &server, activate);
    return server.listen(kInstanceWindowName);
}

std::optional<InstanceClient> FindInstanceWindow()
{
    return InstanceClient::connect(kInstanceWindowName);
}

void ActivateInstanceWindow(InstanceClient& instance)
{
    instance.send({}, kInstanceTimeout);
}

void SendCommandLine(InstanceClient& instance, const std::string& commandLine)
{
    instance.send(commandLine, kInstanceTimeout);
}

}  // namespace omx::mInstance
