// The real Ombrix program, started in a program folder of its own with test
// cells, as a user (or the desktop) would start it, once or several times.
#include "InstanceLock.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace omx;
using namespace std::chrono_literals;

// Each test gets its own TempFolder holding a copy of the program. The first instance in m_first
// and every later start run that same copy from that same folder, and all of them append to one
// cell log.
class HostTest : public testing::Test {
protected:
    // copy_file throws if the target already exists, and a fresh folder per test rules that out.
    // The lib link gives the copy the same lib folder beside it that the built program has. The
    // log variable is set in this process's environment, so programs started afterwards inherit it
    // and write to the file that log() reads.
    HostTest()
    {
        std::filesystem::copy_file(OMX_BIN_DIR "/Ombrix", ombrix());
        std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", m_folder.path() / "lib");
        setenv("OMX_TEST_CELL_LOG", logFile().c_str(), 1);
    }
    // The first instance is killed even when a test has already quit it, so no instance outlives
    // its test holding the lock or socket that the next test's first start needs. On an ended
    // process both calls just return.
    ~HostTest() override
    {
        m_first.kill();
        m_first.waitForFinished();
    }

    std::string ombrix() const { return (m_folder.path() / "Ombrix").string(); }
    std::filesystem::path logFile() const { return m_folder.path() / "cells.log"; }
    // Reads the whole file anew on each call, so repeated calls see lines written in between.
    std::string log() const { return test::readText(logFile()); }
    void installUi() { test::installTestCell(m_folder.path(), "Test.Ui.so", OMX_TEST_UI_CELL); }

    // Polls the log through test::waitUntil and answers false if the text has not appeared by the
    // time that gives up.
    bool waitForLog(const std::string& text) const
    {
        return test::waitUntil([&] { return log().find(text) != std::string::npos; });
    }

    // Starts the first instance and waits until its window takes command lines.
    void startFirst(const QStringList& arguments)
    {
        // The awaited line is "open " followed by the arguments joined by single blanks: { "/ADD",
        // "x" } waits for "open /ADD x\n", and no arguments wait for "open \n". An ASSERT here
        // only leaves this helper, so the calling test goes on after a failure.
        m_first.start(QString::fromStdString(ombrix()), arguments);
        ASSERT_TRUE(m_first.waitForStarted());
        ASSERT_TRUE(waitForLog("open " + arguments.join(' ').toStdString() + "\n")) << log();
    }

    // The later start runs to its end and comes back with its exit code; the tests expect 0 once
    // it has handed its command line over.
    test::ProgramRun startLater(const QStringList& arguments) const { return test::runProgram(ombrix(), arguments); }

    // Ending goes the way a user would end it: a later start with the command line quit, after
    // which the first instance must end on its own within 10 seconds, with a normal exit and code
    // 0.
    void quitFirst()
    {
        EXPECT_EQ(startLater({ "quit" }).exitCode, 0);
        ASSERT_TRUE(m_first.waitForFinished(10000));
        EXPECT_EQ(m_first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_first.exitCode(), 0);
    }

    test::TempFolder m_folder;
    QProcess m_first;
};

TEST_F(HostTest, FirstStartOpensItsCommandLineAndLaterStartsHandTheirsOver)
{
    installUi();
    startFirst({ "/ADD", "/music/Mot\xC3\xB6rhead \xE2\x80\x93 Ace.mp3" });
    // The first instance logs start and then its own command line as an open line, with nothing
    // else in between.
    EXPECT_EQ(log(), "start\nopen /ADD /music/Mot\xC3\xB6rhead \xE2\x80\x93 Ace.mp3\n");

    // The literal is split because a hex escape takes every hex digit after it. Written together,
    // the escape before "de" would swallow d and e into one value.
    const auto later = startLater({ "/tmp/\xC3\x9Cnic\xC3\xB6"
                                    "de file.mp3" });
    EXPECT_EQ(later.exitCode, 0);
    EXPECT_TRUE(waitForLog("copydata /tmp/\xC3\x9Cnic\xC3\xB6"
                           "de file.mp3\n"))
        << "the exact bytes arrive";

    quitFirst();
    // The quit arrives as copy-data like any other command line, and the log then ends with quit,
    // shutdown and disconnect in exactly that order.
    EXPECT_EQ(log().substr(log().find("copydata quit")), "copydata quit\nquit\nshutdown\ndisconnect\n");
    // A fresh InstanceLock on the same name succeeds only if the ended first instance no longer
    // holds it.
    EXPECT_TRUE(InstanceLock("Ombrix_Mutex").acquire()) << "the lock goes with the first instance";
}

TEST_F(HostTest, EmptyLaterStartRestoresTheMinimisedWindow)
{
    installUi();
    startFirst({ "minimized" });
    ASSERT_TRUE(waitForLog("state minimized\n"));
    // A later start with no arguments logs no copy-data; it only brings the first instance's
    // window back to normal.
    EXPECT_EQ(startLater({}).exitCode, 0);
    EXPECT_TRUE(waitForLog("state normal\n"));
    EXPECT_EQ(log().find("copydata"), std::string::npos) << "an empty command line is no copy-data";
    quitFirst();
}

TEST_F(HostTest, KilledFirstInstanceDoesNotBlockTheNextStart)
{
    installUi();
    startFirst({});
    // QProcess::kill sends SIGKILL, so the instance gets no chance to remove its socket file. The
    // lock still goes free, because it ends with its process.
    m_first.kill();
    ASSERT_TRUE(m_first.waitForFinished());
    // Removing the log leaves only the second instance's lines for the checks that follow.
    std::filesystem::remove(logFile());

    startFirst({ "again" });
    EXPECT_EQ(startLater({ "after the crash" }).exitCode, 0);
    EXPECT_TRUE(waitForLog("copydata after the crash\n")) << "the dead instance's socket was replaced";
    quitFirst();
}

// A raw connection to the first instance's socket, for peers that misbehave.
class RawPeer {
public:
    // The path must match the one the first instance listens on. It is cut to leave the last byte
    // of sun_path zero from the value-initialisation. The result of connect is kept for
    // connected() rather than checked here.
    RawPeer()
        : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        (*userRuntimeFolder() / "Ombrix_App").string().copy(address.sun_path, sizeof address.sun_path - 1);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawPeer() { ::close(m_fd); }
    bool connected() const { return m_connected; }
    // MSG_NOSIGNAL stops a send to a peer that has already hung up from raising SIGPIPE and ending
    // the test process. Send errors are ignored.
    void send(const std::string& bytes) { ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Whether the other side has closed the connection within the time given.
    bool closedWithin(std::chrono::milliseconds time)
    {
        // The time-out is split into seconds and microseconds: 15000 ms gives {15, 0}, and 1500 ms
        // would give {1, 500000}. recv answers 0 only on an orderly close; a time-out (-1) or a
        // received byte (1) both count as not closed.
        timeval wait { time.count() / 1000, static_cast<long>(time.count() % 1000) * 1000 };
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char byte = 0;
        return ::recv(m_fd, &byte, 1, 0) == 0;
    }

private:
    // Holds -1 if socket() failed; connect then fails too, and connected() is false.
    int m_fd;
    bool m_connected = false;
};

TEST_F(HostTest, MisbehavingPeersAreDroppedAndTheFirstInstanceGoesOn)
{
    installUi();
    startFirst({});

    RawPeer garbage;
    ASSERT_TRUE(garbage.connected());
    // An all-ones prefix followed by junk, on which the first instance must hang up.
    garbage.send("\xFF\xFF\xFF\xFFjunk");
    EXPECT_TRUE(garbage.closedWithin(15000ms));

    RawPeer oversized;
    // The prefix announces more than 64 KiB while only 1000 bytes follow, so the peer can be
    // refused only on the length.
    oversized.send(std::string("\x00\x01\x00\x01", 4) + std::string(1000, 'x'));
    EXPECT_TRUE(oversized.closedWithin(15000ms)) << "over 64 KiB is refused from the length alone";

    RawPeer halfSent;
    // The prefix announces more bytes than the three that follow, so the server is left waiting on
    // this peer until its time-out.
    halfSent.send(std::string("\x00\x00\x00\x0A", 4) + "abc");
    // This start runs while that peer is still stalled, so its delivery shows the server goes on
    // serving other connections meanwhile.
    EXPECT_EQ(startLater({ "meanwhile" }).exitCode, 0);
    EXPECT_TRUE(waitForLog("copydata meanwhile\n")) << "a stalled peer blocks nobody";
    EXPECT_TRUE(halfSent.closedWithin(15000ms)) << "a half-sent message is dropped after the time-out";
    // The three bytes of the half-sent message never come out as a command line.
    EXPECT_EQ(log().find("copydata abc"), std::string::npos);

    EXPECT_EQ(m_first.state(), QProcess::Running);
    quitFirst();
}

// The socket of an X server in the middle of a reset: it takes every
// connection and hangs up on it at once, as an X server does from the moment
// its last client has gone until it is ready again.
class ResettingServer {
public:
    // SOCK_CLOEXEC keeps the listening socket out of the programs the test starts, so none of them
    // holds it open after stop() and keeps the name taken.
    explicit ResettingServer(int display)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        // The abstract name, which X clients try first.
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(display);
        // sun_path[0] stays zero from the value-initialisation, which makes the name abstract. The
        // name is written from the second byte on, without a terminator.
        name.copy(address.sun_path + 1, sizeof address.sun_path - 2);
        // An abstract name's length comes from the address length alone. For display 150 the name
        // "/tmp/.X11-unix/X150" has 19 bytes, so the length is the offset of sun_path plus 20.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        // Both calls must succeed; bind fails if something already holds the abstract name for
        // that display.
        m_listening = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(m_fd, 8) == 0;
        // The thread accepts each connection and closes it at once. accept fails after stop()
        // shuts the socket down, and that ends the loop. The count is atomic because the test
        // thread reads it while this thread writes it.
        m_thread = std::thread([this] {
            for (int client; (client = ::accept(m_fd, nullptr, nullptr)) >= 0;) {
                ::close(client);
                ++m_hangUps;
            }
        });
    }
    ~ResettingServer() { stop(); }
    bool listening() const { return m_listening; }
    int hangUps() const { return m_hangUps; }
    // Ready again: the real server takes the name over.
    void stop()
    {
        // A second call, such as the destructor's after an explicit stop(), returns here.
        if (m_fd < 0)
            return;
        ::shutdown(m_fd, SHUT_RDWR);
        // The shutdown above makes the accept the thread is blocked in fail, so the join returns.
        // Closing only after the join keeps the descriptor from being closed while accept still
        // uses it.
        m_thread.join();
        ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    bool m_listening = false;
    std::atomic<int> m_hangUps = 0;
    std::thread m_thread;
};

TEST_F(HostTest, AStartWaitsOutAnXServerThatIsResetting)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "needs Xvfb";
    installUi();
    // A display number of its own, that no server holds.
    int number = 150 + static_cast<int>(::getpid() % 100);
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    ResettingServer resetting(number);
    ASSERT_TRUE(resetting.listening());
    const QString display = ":" + QString::number(number);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    // The xcb platform makes the program connect to the X server named by DISPLAY, which is what
    // reaches the resetting socket.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    m_first.setProcessEnvironment(environment);
    m_first.start(QString::fromStdString(ombrix()), {});
    ASSERT_TRUE(m_first.waitForStarted());
    // At least one hang-up shows the program has already tried the display while it was resetting.
    ASSERT_TRUE(test::waitUntil([&] { return resetting.hangUps() > 0; })) << "the start should try the display";

    // Closing the fake socket frees the abstract name, so Xvfb can take the same display.
    resetting.stop();
    QProcess server;
    server.start("Xvfb", { display, "-screen", "0", "640x480x24", "-nolisten", "tcp" });
    ASSERT_TRUE(server.waitForStarted());
    // The message after << is built only when the assertion fails, so waitForFinished(1000) runs
    // only then. It reports stderr if the program ended within a second, and otherwise a note that
    // it hangs.
    ASSERT_TRUE(waitForLog("open \n")) << "the start should go on once the server takes it: "
                                       << (m_first.waitForFinished(1000) ? m_first.readAllStandardError().toStdString()
                                                                         : std::string("it hangs"));
    quitFirst();
    server.terminate();
    server.waitForFinished();
}

// Needs a real X server (OMX_TEST_DISPLAY) to click the Error Center away.
TEST_F(HostTest, WithoutVisualizerShowsError13AndEndsOnceDismissed)
{
    const char* display = std::getenv("OMX_TEST_DISPLAY");
    if (display == nullptr)
        GTEST_SKIP() << "OMX_TEST_DISPLAY names no X server";
    // Only the Test.Answer1 cell is installed here, and no UI cell.
    test::installTestCell(m_folder.path(), "Test.Answer1.so");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    // Dropping QT_QPA_PLATFORM lets Qt pick its platform from the environment, with DISPLAY
    // pointing at the given server, so the windows appear where xdotool looks.
    environment.remove("QT_QPA_PLATFORM");
    m_first.setProcessEnvironment(environment);
    m_first.start(QString::fromStdString(ombrix()), {});
    ASSERT_TRUE(m_first.waitForStarted());

    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    // With --sync, xdotool waits until a visible window named exactly Error Center exists and
    // prints its id. The 15-second limit bounds that wait.
    xdotool.start("xdotool", { "search", "--sync", "--onlyvisible", "--name", "^Error Center$" });
    ASSERT_TRUE(xdotool.waitForFinished(15000));
    ASSERT_FALSE(xdotool.readAllStandardOutput().trimmed().isEmpty()) << "the Error Center is shown";
    // The program is still running 300 ms after the window appeared and still holds the lock,
    // which shows it waits on the error.
    EXPECT_FALSE(m_first.waitForFinished(300)) << "the host waits while the error is shown";
    EXPECT_FALSE(InstanceLock("Ombrix_Mutex").acquire());

    // The second search finds the same window, and %1 refers to the first window it found. The
    // pointer moves to 120,120 within that window before a click of button 1.
    xdotool.start("xdotool",
        { "search", "--onlyvisible", "--name", "^Error Center$", "mousemove", "--window", "%1", "120", "120", "click",
            "1" });
    ASSERT_TRUE(xdotool.waitForFinished(30000));
    ASSERT_TRUE(m_first.waitForFinished(30000)) << "a click dismisses it and the host ends";
    EXPECT_EQ(m_first.exitCode(), 0);
    // The lock is free again only because the host has ended.
    EXPECT_TRUE(InstanceLock("Ombrix_Mutex").acquire());
    EXPECT_NE(log().find("Test.Answer1 impulse 7 Missing\n"), std::string::npos) << "the cells were shut down";
}

}  // namespace
