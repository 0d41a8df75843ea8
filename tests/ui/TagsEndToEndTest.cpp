// The real player with its real cells on the test X server: a folder of
// tagged files in the common formats, added from the command line, shows
// "Artist - Title" for each, and the media service names what plays as
// playerctl reads it.
#include "AudioFixtures.h"
#include "MprisClient.h"
#include "TestSupport.h"

#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>

namespace {

using namespace omx;

// The titles of the stored playlist, once it holds `count` items.
std::set<std::string> storedTitles(const std::filesystem::path& file)
{
    // The stored playlist is split into lines, and a trailing '\r' is cut from each.
    std::istringstream text(test::readText(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line.substr(0, line.find('\r')));
    std::set<std::string> titles;
    // The first three lines are skipped, then every second line is taken, but only if another line
    // follows it; 9 lines give indices 3, 5 and 7.
    for (std::size_t i = 3; i + 1 < lines.size(); i += 2)
        titles.insert(lines[i]);
    return titles;
}

std::string playerctl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("playerctl"), arguments);
    // After 30 s a marker string comes back instead, so a comparison fails with a readable value.
    if (!process.waitForFinished(30000))
        return "(playerctl hangs)";
    return process.readAllStandardOutput().trimmed().toStdString();
}

TEST(TagsEndToEndTest, AFolderOfTaggedFilesShowsArtistAndTitleEverywhere)
{
    if (std::getenv("OMX_TEST_DISPLAY") == nullptr)
        GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "needs a session bus (DBUS_SESSION_BUS_ADDRESS)";
    const test::TempFolder folder;
    // The binary and its support folders are laid out in the temp folder, so the player's files
    // stay inside it.
    std::filesystem::copy_file(OMX_BIN_DIR "/Ombrix", folder.path() / "Ombrix");
    std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", folder.path() / "lib");
    test::installTestCell(folder.path() / "Lumidor", "Dovide.Lumidor.so", OMX_UI_PLUGIN);
    for (const char* name : { "Sonell", "Marlet" }) {
        std::filesystem::create_directory(folder.path() / name);
        for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(OMX_BIN_DIR) / name))
            std::filesystem::create_symlink(file.path(), folder.path() / name / file.path().filename());
    }

    const auto music = folder.path() / "music";
    std::filesystem::create_directory(music);
    // Every tone uses the same writeTone arguments; only the file name and the encoder options
    // differ.
    const auto tone = [&](const std::string& name, const std::string& options) {
        test::writeTone(music / name, 440, 1.0, 44100, 1, options);
    };
    // The bracketed "(live)" and "[remix]" are in the tags so the test can check where they are
    // cut and where they are kept.
    tone("01.mp3", "-c:a libmp3lame -id3v2_version 3 -metadata artist=Жанна -metadata 'title=Песня (live)'");
    tone("02.ogg", "-c:a libvorbis -metadata artist=Band -metadata 'title=Song [remix]'");
    tone("04.wav", "-metadata artist=Choir -metadata title=Hymn");

    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(std::getenv("OMX_TEST_DISPLAY")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // PULSE_SERVER points at a path the test never creates inside the temp folder.
    environment.insert(QStringLiteral("PULSE_SERVER"), QString::fromStdString((folder.path() / "no-sound").string()));
    player.setProcessEnvironment(environment);
    player.start(QString::fromStdString((folder.path() / "Ombrix").string()),
        { QStringLiteral("/ADD"), QString::fromStdString(music.string()) });
    ASSERT_TRUE(player.waitForStarted());

    // The playlist shows each title with its bracketed part cut off.
    const std::set<std::string> expected { "Жанна - Песня", "Band - Song", "Choir - Hymn" };
    const auto playlist = folder.path() / "Lumidor" / "Dovide.Lumidor.omx";
    // If the titles never match, the playlist file's text is printed.
    EXPECT_TRUE(test::waitUntil([&] { return storedTitles(playlist) == expected; })) << test::readText(playlist);

    QString service;
    ASSERT_TRUE(test::waitUntil([&] {
        service = test::mprisServiceOf(bus, player.processId());
        return !service.isEmpty();
    }));
    // The name without the MPRIS prefix is what playerctl's --player option takes.
    const QString name = service.mid(QStringLiteral("org.mpris.MediaPlayer2.").size());
    // A later start with one of the files plays it, as a file manager's
    // "open with" does.
    QProcess later;
    later.setProcessEnvironment(environment);
    later.start(QString::fromStdString((folder.path() / "Ombrix").string()),
        { QString::fromStdString((music / "02.ogg").string()) });
    // The second start must exit within 30 s, and the file it names is expected to play in the
    // first player.
    ASSERT_TRUE(later.waitForFinished(30000));
    std::string metadata;
    // The service names the tag's title whole, without the playlist's cuts.
    EXPECT_TRUE(test::waitUntil([&] {
        metadata = playerctl({ QStringLiteral("--player"), name, QStringLiteral("metadata"), QStringLiteral("--format"),
            QStringLiteral("{{artist}} - {{title}}") });
        // The bracketed "[remix]" must be kept here, unlike in the playlist.
        return metadata == "Band - Song [remix]";
    })) << metadata;

    player.terminate();
    // The player's stderr is read only after it has exited, so everything it wrote is there on
    // failure.
    player.waitForFinished(30000);
    if (testing::Test::HasFailure())
        std::cerr << "The player's messages:\n" << player.readAllStandardError().toStdString();
}

}  // namespace
