// The real player on the test X server: started as a user starts it, its
// window found on the screen and closed by a real pointer click on the
// skin's close button.
#include "InstanceLock.h"
#include "TestSupport.h"
#include "Xdotool.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace omx;
using test::xdotool;

TEST(EndToEndTest, TheCloseButtonEndsThePlayerWithExitCodeZeroAndFreesTheLock)
{
    if (std::getenv("OMX_TEST_DISPLAY") == nullptr)
        GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    // A program folder of its own, so the settings file is written there.
    const test::TempFolder folder;
    std::filesystem::copy_file(OMX_BIN_DIR "/Ombrix", folder.path() / "Ombrix");
    std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", folder.path() / "lib");
    test::installTestCell(folder.path() / "Lumidor", "Dovide.Lumidor.so", OMX_UI_PLUGIN);

    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(std::getenv("OMX_TEST_DISPLAY")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    player.setProcessEnvironment(environment);
    player.start(QString::fromStdString((folder.path() / "Ombrix").string()), {});
    ASSERT_TRUE(player.waitForStarted());

    std::string window;
    ASSERT_TRUE(test::waitUntil([&] {
        window = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
            QString::number(player.processId()), QStringLiteral("--name"), QStringLiteral("^Ombrix v") });
        return !window.empty();
    }));
    window = window.substr(0, window.find('\n'));
    const QString geometry = QString::fromStdString(
        xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromStdString(window) }));
    int x = -1;
    int y = -1;
    int width = 0;
    for (const QString& line : geometry.split(u'\n')) {
        if (line.startsWith(u"X="))
            x = line.mid(2).toInt();
        else if (line.startsWith(u"Y="))
            y = line.mid(2).toInt();
        else if (line.startsWith(u"WIDTH="))
            width = line.mid(6).toInt();
    }
    EXPECT_EQ(width, 293);
    ASSERT_GE(x, 0);
    ASSERT_GE(y, 0);

    // The close button's top-left corner is at (262, 11); aim 5 pixels in.
    xdotool({ QStringLiteral("mousemove"), QString::number(x + 267), QString::number(y + 16), QStringLiteral("click"),
        QStringLiteral("1") });
    ASSERT_TRUE(player.waitForFinished(30000)) << "the player still runs";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
    EXPECT_TRUE(InstanceLock("Ombrix_Mutex").acquire());
}

}  // namespace
