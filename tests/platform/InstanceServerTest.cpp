/*
 * InstanceServer listens on a named socket in the user's runtime folder and turns each message
 * from an InstanceClient into a signal: commandLineReceived for a non-empty command line, and
 * activationRequested for an empty one. The server works through the Qt event loop of the test's
 * thread, so sendWhileServing runs the client on another thread and keeps handling events until
 * the send ends. The second test covers what listen does when something already lies at the socket
 * path.
 */
#include "InstanceServer.h"
#include "InstanceClient.h"
#include "UserFolders.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace omx;
using namespace std::chrono_literals;

std::string socketPath()
{
    // This is the path listen("Test_App") uses, so files can be placed exactly where the server
    // will look.
    return (*userRuntimeFolder() / "Test_App").string();
}

// Leaves a socket file behind as a dead instance would.
void leaveDeadSocket(const std::string& path)
{
    // bind creates the socket file, and closing the descriptor without unlinking leaves that file
    // with nobody listening on it. The path is cut to leave the last byte of sun_path zero.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Sends from another thread while this one runs the server's event loop.
bool sendWhileServing(const std::string& commandLine)
{
    // The lambda captures its own copy of the command line, and the client gets 3 seconds to
    // deliver it.
    auto sent = std::async(std::launch::async, [commandLine] {
        auto client = InstanceClient::connect("Test_App");
        return client && client->send(commandLine, 3000ms);
    });
    // Events are handled in slices of up to 10 ms until the client is done; without this, the
    // server on this thread would never read the client's bytes.
    while (sent.wait_for(0ms) != std::future_status::ready)
        QEventLoop().processEvents(QEventLoop::AllEvents, 10);
    return sent.get();
}

TEST(InstanceServer, DeliversCommandLinesAndActivationRequests)
{
    InstanceServer server(3000ms);
    std::vector<QByteArray> received;
    int activations = 0;
    QObject::connect(
        &server, &InstanceServer::commandLineReceived, [&](const QByteArray& data) { received.push_back(data); });
    QObject::connect(&server, &InstanceServer::activationRequested, [&] { ++activations; });
    EXPECT_FALSE(InstanceClient::connect("Test_App")) << "nobody serves it yet";
    ASSERT_TRUE(server.listen("Test_App"));

    EXPECT_TRUE(sendWhileServing("/music/Mot\xC3\xB6rhead.mp3"));
    // The empty command line arrives as an activation request, not as received data.
    EXPECT_TRUE(sendWhileServing(""));
    // Exactly 64 KiB is still accepted.
    EXPECT_TRUE(sendWhileServing(std::string(64 * 1024, 'x')));
    // One byte more is refused: send answers false and nothing is added to received. This call
    // runs without any event handling and has only 100 ms.
    EXPECT_FALSE(InstanceClient::connect("Test_App")->send(std::string(64 * 1024 + 1, 'x'), 100ms));
    EXPECT_EQ(received, (std::vector<QByteArray> { "/music/Mot\xC3\xB6rhead.mp3", QByteArray(64 * 1024, 'x') }));
    EXPECT_EQ(activations, 1);
}

TEST(InstanceServer, ReplacesOnlyItsOwnDeadSocket)
{
    const std::string path = socketPath();
    leaveDeadSocket(path);
    InstanceServer server(3000ms);
    EXPECT_TRUE(server.listen("Test_App")) << "a dead instance's socket is replaced";
    // Closing and unlinking leave the path empty for the next case.
    server.close();
    ::unlink(path.c_str());

    // A regular file at the path must make listen fail and must not be removed.
    std::ofstream(path) << "not a socket";
    EXPECT_FALSE(InstanceServer(3000ms).listen("Test_App"));
    EXPECT_TRUE(std::filesystem::exists(path)) << "a file in its place is left alone";
    ::unlink(path.c_str());

    if (::getuid() != 0)
        GTEST_SKIP() << "only root can make a socket of another user";
    leaveDeadSocket(path);
    // The dead socket is handed to another user and group, so it is no longer the server's own.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(InstanceServer(3000ms).listen("Test_App")) << "another user's socket is refused";
}

}  // namespace
