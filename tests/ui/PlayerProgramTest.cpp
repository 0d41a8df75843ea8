// The whole Ombrix program with its real cells (offscreen, the audio cell on
// its no-sound device), started several times as a user starts it: paths
// on the command line, later starts from other folders, and SIGKILL at
// random moments while items arrive. The stored playlist file tells what
// the player holds.
#include "MprisClient.h"
#include "TestSupport.h"
#include "UserFolders.h"

#include <QDBusMessage>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace {

using namespace omx;
using Clock = std::chrono::steady_clock;

// The stored playlist: complete when its header, count and item pairs agree.
struct Stored {
    // Set only when the line count is exactly 3 + 2 × the stored count, so a file cut off
    // mid-write or with a stray extra line reads as incomplete.
    bool complete = false;
    // Taken from every second line starting at the fifth, even when the file is incomplete, so a
    // partly written file still shows which paths it holds.
    std::vector<std::string> paths;
};

// Each test gets its own temporary folder holding the program and its cells. m_first is the first
// instance, which later starts hand their command lines to.
class PlayerProgramTest : public testing::Test {
protected:
    // Builds a runnable program folder: the binary is copied, lib is linked, the Lumidor test cell
    // is installed, and each entry of the built Sonell and Marlet folders is linked into a folder
    // of the same name.
    PlayerProgramTest()
    {
        std::filesystem::copy_file(OMX_BIN_DIR "/Ombrix", m_folder.path() / "Ombrix");
        std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", m_folder.path() / "lib");
        test::installTestCell(m_folder.path() / "Lumidor", "Dovide.Lumidor.so", OMX_UI_PLUGIN);
        for (const char* name : { "Sonell", "Marlet" }) {
            const auto folder = m_folder.path() / name;
            std::filesystem::create_directory(folder);
            for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(OMX_BIN_DIR) / name))
                std::filesystem::create_symlink(file.path(), folder / file.path().filename());
        }
        std::filesystem::create_directory(music());
        // Started instances inherit this through the environment, so PulseAudio clients are
        // pointed at a path inside the test folder. The overwrite flag replaces any server the
        // machine's environment already names, and the variable stays set for the rest of the test
        // process.
        setenv("PULSE_SERVER", (m_folder.path() / "no-sound-server").c_str(), 1);
    }
    // Kills the first instance so no test leaves it running. The wait lets the QProcess be
    // destroyed only after its child has ended.
    ~PlayerProgramTest() override
    {
        m_first.kill();
        m_first.waitForFinished();
    }

    std::filesystem::path music() const { return m_folder.path() / "music"; }
    // Silence at 8 kHz, 0.1 s unless told: 16-bit mono, 16,000 bytes a second.
    std::string wav(const std::string& name, int tenthsOfASecond = 1) const
    {
        // Allows 1600 bytes per tenth of a second; for example, 300 tenths give 480,000 bytes,
        // which is 30 s.
        const std::uint32_t data = 1600u * static_cast<std::uint32_t>(tenthsOfASecond);
        // Gives a value's four bytes with the low byte first, as the RIFF sizes need; 0x12345678
        // becomes 78 56 34 12.
        const auto le32 = [](std::uint32_t v) {
            return std::string { static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                static_cast<char>(v >> 24) };
        };
        // The explicit length of 32 is needed because the header text contains NUL bytes, where
        // the const char* constructor would stop.
        std::string bytes = "RIFF" + le32(36 + data)
            + std::string("WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data", 32) + le32(data);
        // All-zero samples, so the file is silence.
        bytes.append(data, '\0');
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is handed to an instance.
        std::ofstream(music() / name, std::ios::binary) << bytes;
        return (music() / name).string();
    }

    // Starts the first instance and waits until it takes later starts.
    void startFirst(const QStringList& arguments, const std::filesystem::path& folder,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        m_first.setProcessEnvironment(environment);
        // The instance's listening socket; its appearance is the sign that it accepts later
        // starts.
        const auto socket = *userRuntimeFolder() / "Ombrix_App";
        // Without this removal, the wait below would pass at once on a stale socket, before the
        // new instance listens.
        std::filesystem::remove(socket);  // left by a killed instance
        // Relative paths on the command line are resolved against this folder.
        m_first.setWorkingDirectory(QString::fromStdString(folder.string()));
        m_first.start(QString::fromStdString((m_folder.path() / "Ombrix").string()), arguments);
        ASSERT_TRUE(m_first.waitForStarted());
        ASSERT_TRUE(test::waitUntil([&] { return std::filesystem::exists(socket); }));
    }
    // A later start, to its end.
    void later(const QStringList& arguments, const std::filesystem::path& folder) const
    {
        // Runs to its end within 30 s and must exit with 0, even when none of its paths exist (see
        // the gone.wav starts below).
        QProcess process;
        process.setWorkingDirectory(QString::fromStdString(folder.string()));
        process.start(QString::fromStdString((m_folder.path() / "Ombrix").string()), arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitCode(), 0);
    }

    // The first instance's media service once it offers one, or nothing.
    QString mediaServiceOfFirst(const QDBusConnection& bus)
    {
        // Polls for a service owned by the first instance's pid. On timeout it prints the
        // instance's standard error and returns an empty string.
        QString service;
        EXPECT_TRUE(test::waitUntil([&] {
            service = test::mprisServiceOf(bus, m_first.processId());
            return !service.isEmpty();
        })) << m_first.readAllStandardError().toStdString();
        return service;
    }
    // Quits it as a desktop widget does; it ends normally with exit code 0.
    void quitThroughMediaService(const QDBusConnection& bus, const QString& service)
    {
        // Calls Quit on the MPRIS root interface. An error reply fails the check, and the process
        // must then end normally with code 0.
        const QDBusMessage reply
            = bus.call(QDBusMessage::createMethodCall(service, QStringLiteral("/org/mpris/MediaPlayer2"),
                QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Quit")));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        ASSERT_TRUE(m_first.waitForFinished(30000));
        EXPECT_EQ(m_first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_first.exitCode(), 0);
    }

    // Reads the playlist the Lumidor cell stores, dropping each line from its first carriage
    // return. For 2 items the lines are: the header, the count, the current index, then title a,
    // path a, title b, path b. That is 7 lines (3 + 2 × 2), and the paths sit at indexes 4 and 6.
    Stored stored() const
    {
        Stored result;
        std::istringstream text(test::readText(m_folder.path() / "Lumidor" / "Dovide.Lumidor.omx"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line.substr(0, line.find('\r')));
        if (lines.size() < 3 || lines[0] != "OMX v1.1")
            return result;
        // std::stoi skips the leading space of a count line such as " 2 ".
        const auto count = static_cast<std::size_t>(std::stoi(lines[1]));
        result.complete = lines.size() == 3 + 2 * count;
        for (std::size_t i = 4; i < lines.size(); i += 2)
            result.paths.push_back(lines[i]);
        return result;
    }

    test::TempFolder m_folder;
    QProcess m_first;
};

// Relative names, including one with a space, must come back as absolute paths in the order given,
// and the file must reflect each change while the instance still runs.
TEST_F(PlayerProgramTest, EveryPathOfACommandLineIsTakenInOrderAndMadeAbsolute)
{
    const std::string a = wav("a.wav");
    const std::string b = wav("b b.wav");
    const std::string c = wav("c.wav");
    startFirst({ "a.wav", "b b.wav" }, music());
    EXPECT_TRUE(test::waitUntil([&] {
        return stored().paths == std::vector<std::string> { a, b };
    })) << "the changes are saved without an exit";
    // From another folder, with the switch in another letter case.
    later({ "/add", "music/c.wav", "music/gone.wav" }, m_folder.path());
    EXPECT_TRUE(test::waitUntil([&] { return stored().paths == std::vector<std::string> { a, b, c }; }));
    // A later start whose path is not there keeps the playlist.
    later({ "music/gone.wav" }, m_folder.path());
    // Upper-case /ADD appends a second copy of a; the list keeps duplicates.
    later({ "/ADD", "music/a.wav" }, m_folder.path());
    EXPECT_TRUE(test::waitUntil([&] { return stored().paths == std::vector<std::string> { a, b, c, a }; }));
}

TEST_F(PlayerProgramTest, AnEditTwoAndAHalfSecondsOldSurvivesSigkill)
{
    const std::string a = wav("a.wav");
    const std::string b = wav("b.wav");
    startFirst({ "a.wav" }, music());
    ASSERT_TRUE(test::waitUntil([&] { return stored().paths == std::vector<std::string> { a }; }));
    later({ "/ADD", "b.wav" }, music());
    // Saves are at most 2 s apart; half a second more for a busy machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    // On Unix, QProcess::kill sends SIGKILL, so the instance gets no chance to save on the way
    // out.
    m_first.kill();
    ASSERT_TRUE(m_first.waitForFinished(30000));
    const Stored file = stored();
    // The save from within the last 2.5 s must have been written whole, not cut off.
    EXPECT_TRUE(file.complete);
    EXPECT_EQ(file.paths, (std::vector<std::string> { a, b }));
}

TEST_F(PlayerProgramTest, KilledAtAnyMomentKeepsACompletePlaylistWithEveryItemOlderThanTwoSeconds)
{
    // Saves are at least 2 s apart; half a second more for a busy machine.
    constexpr auto kSaved = std::chrono::milliseconds(2500);
    // Seeded differently on each run, so over many runs the kills land at varied moments relative
    // to the saves.
    std::mt19937 random(std::random_device {}());
    // Lifetimes from 0.5 to 4.5 s, so some rounds are killed before any save interval has passed
    // and others after one or two.
    std::uniform_int_distribution<int> lifetimeMs(500, 4500);
    std::vector<std::string> added;
    // Each round starts a fresh first instance with an empty command line. It loads whatever the
    // file kept from earlier rounds.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        startFirst({}, m_folder.path());
        const auto killAt = Clock::now() + std::chrono::milliseconds(lifetimeMs(random));
        std::vector<Clock::time_point> addedAt;
        const std::size_t before = added.size();
        // Each pass adds one new file through a later start. The time is recorded only after that
        // start has returned, when the item has been handed over.
        while (Clock::now() < killAt) {
            added.push_back(wav("item " + std::to_string(added.size()) + ".wav"));
            later({ "/ADD", QString::fromStdString(added.back()) }, m_folder.path());
            addedAt.push_back(Clock::now());
        }
        const auto killed = Clock::now();
        m_first.kill();
        ASSERT_TRUE(m_first.waitForFinished(30000));

        const Stored file = stored();
        // An empty, incomplete result is accepted only in the first round, when the instance may
        // have died before its first save.
        EXPECT_TRUE(file.complete || (before == 0 && file.paths.empty()));
        // Counts the items that must be saved: those added more than 2.5 s before the kill. For
        // example, with before = 3 and items added 3.0, 2.0 and 0.4 s before the kill, surely is
        // 4. Because addedAt rises, the last match gives the count.
        std::size_t surely = before;
        for (std::size_t i = 0; i < addedAt.size(); ++i) {
            if (killed - addedAt[i] > kSaved)
                surely = before + i + 1;
        }
        ASSERT_GE(file.paths.size(), surely);
        ASSERT_LE(file.paths.size(), added.size());
        // A prefix check: the file holds no more than added, so std::equal never reads past its
        // end.
        EXPECT_TRUE(std::equal(file.paths.begin(), file.paths.end(), added.begin()))
            << "the items in the order they came";
        // What the kill lost is lost: the next round goes on from the file.
        added.resize(file.paths.size());
    }
}

TEST_F(PlayerProgramTest, OnTheSessionBusItNamesWhatPlaysAndQuitsWithExitCode0)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "needs a session bus (DBUS_SESSION_BUS_ADDRESS)";
    wav("a.wav");
    startFirst({ "a.wav" }, music());
    const QString service = mediaServiceOfFirst(bus);
    ASSERT_FALSE(service.isEmpty());
    const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
    EXPECT_TRUE(test::waitUntil([&] {
        // The title reported is the file's stem, a.
        const QVariantMap metadata = test::mprisProperty(bus, service, player, QStringLiteral("Metadata")).toMap();
        return metadata.value(QStringLiteral("xesam:title")) == QStringLiteral("a");
    }));

    quitThroughMediaService(bus, service);
}

// The environment of a start on a desktop with these window systems (each
// an address, or nullptr for none) where the user has chosen no platform.
QProcessEnvironment desktopWith(const char* xDisplay, const char* waylandDisplay)
{
    // Starts from the test's own environment and drops any platform choice and both display
    // variables before adding the ones given.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (xDisplay != nullptr)
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(xDisplay));
    if (waylandDisplay != nullptr)
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLocal8Bit(waylandDisplay));
    return environment;
}

// Expected on standard error exactly once when only Wayland is present, and never when X is also
// present.
constexpr const char* kWaylandNote = "On Wayland the player cannot place its windows";

// The test script's headless compositor (OMX_TEST_WAYLAND_DISPLAY, its
// socket's path) and the X server it starts (OMX_TEST_XWAYLAND_DISPLAY).
TEST_F(PlayerProgramTest, OnWaylandAloneItRunsNativelyPlaysAnswersTheMediaServiceAndQuitsWithExitCode0)
{
    const char* wayland = std::getenv("OMX_TEST_WAYLAND_DISPLAY");
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (wayland == nullptr || !bus.isConnected())
        GTEST_SKIP() << "needs a Wayland compositor (OMX_TEST_WAYLAND_DISPLAY) and a session bus";
    // 300 tenths is 30 s, long enough to still be playing when PlaybackStatus is read.
    wav("a.wav", 300);
    startFirst({ "a.wav" }, music(), desktopWith(nullptr, wayland));
    const QString service = mediaServiceOfFirst(bus);
    ASSERT_FALSE(service.isEmpty());
    const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
    EXPECT_TRUE(test::waitUntil([&] {
        return test::mprisProperty(bus, service, player, QStringLiteral("PlaybackStatus")) == QStringLiteral("Playing");
    }));

    quitThroughMediaService(bus, service);
    // Read after the process has ended, so it holds all of its error output.
    const QString errors = QString::fromLocal8Bit(m_first.readAllStandardError());
    EXPECT_EQ(errors.count(QLatin1String(kWaylandNote)), 1) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QLatin1String("was not registered"))) << errors.toStdString();
}

TEST_F(PlayerProgramTest, WithBothXAndWaylandItDrawsThroughX)
{
    const char* wayland = std::getenv("OMX_TEST_WAYLAND_DISPLAY");
    const char* x = std::getenv("OMX_TEST_XWAYLAND_DISPLAY");
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (wayland == nullptr || x == nullptr || !bus.isConnected())
        GTEST_SKIP() << "needs a Wayland compositor with its X server (OMX_TEST_XWAYLAND_DISPLAY) and a session bus";
    startFirst({}, music(), desktopWith(x, wayland));
    const QString service = mediaServiceOfFirst(bus);
    ASSERT_FALSE(service.isEmpty());
    // The window is one of the X server's.
    QProcess xdotool;
    QProcessEnvironment onX = QProcessEnvironment::systemEnvironment();
    onX.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(x));
    xdotool.setProcessEnvironment(onX);
    // xdotool search --pid prints the ids of the X windows owned by that pid; empty output means
    // the player drew none through X.
    xdotool.start(QStringLiteral("xdotool"),
        { QStringLiteral("search"), QStringLiteral("--pid"), QString::number(m_first.processId()) });
    ASSERT_TRUE(xdotool.waitForFinished(30000));
    EXPECT_FALSE(xdotool.readAllStandardOutput().trimmed().isEmpty()) << "no X window of the player";

    quitThroughMediaService(bus, service);
    EXPECT_FALSE(m_first.readAllStandardError().contains(kWaylandNote));
}

// Started directly rather than through startFirst, since an instance without a display never opens
// the socket. m_first stays unstarted here.
TEST_F(PlayerProgramTest, WithNoDisplayItSaysWhatToSetAndEndsWithExitCode1)
{
    QProcess process;
    process.setProcessEnvironment(desktopWith(nullptr, nullptr));
    process.start(QString::fromStdString((m_folder.path() / "Ombrix").string()), {});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError().trimmed().toStdString(),
        "no display: set DISPLAY for X or WAYLAND_DISPLAY for Wayland");
}

}  // namespace
