// The real player on the test X server with a notification area (trayer):
// minimised with "HideInSystray" on it leaves the screen for an icon, and a
// double click on the icon brings it back and takes the icon away.
#include "TestSupport.h"
#include "Xdotool.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace omx;
using test::xdotool;

// The defaults stay when xdotool prints no such line, so a width of 0 never passes the 293 check.
struct Geometry {
    int x = -1;
    int y = -1;
    int width = 0;
};

Geometry geometryOf(const std::string& window)
{
    Geometry geometry;
    // With --shell, xdotool prints KEY=value lines; mid() skips the 2 or 6 characters of "X=",
    // "Y=" or "WIDTH=".
    const QString text = QString::fromStdString(
        xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromStdString(window) }));
    for (const QString& line : text.split(u'\n')) {
        if (line.startsWith(u"X="))
            geometry.x = line.mid(2).toInt();
        else if (line.startsWith(u"Y="))
            geometry.y = line.mid(2).toInt();
        else if (line.startsWith(u"WIDTH="))
            geometry.width = line.mid(6).toInt();
    }
    return geometry;
}

std::vector<std::string> visibleWindows(qint64 pid)
{
    std::vector<std::string> windows;
    const QString text = QString::fromStdString(xdotool(
        { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid) }));
    // Empty parts are skipped, so no output gives an empty list, not one empty id.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        windows.push_back(line.toStdString());
    return windows;
}

TEST(TrayEndToEndTest, MinimisedToTheTrayAndBackByADoubleClick)
{
    if (std::getenv("OMX_TEST_DISPLAY") == nullptr)
        GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    if (xdotool({ QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("trayer") }).empty())
        GTEST_SKIP() << "needs a notification area (trayer) on the test X server";
    const test::TempFolder folder;
    std::filesystem::copy_file(OMX_BIN_DIR "/Ombrix", folder.path() / "Ombrix");
    std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", folder.path() / "lib");
    test::installTestCell(folder.path() / "Lumidor", "Dovide.Lumidor.so", OMX_UI_PLUGIN);
    // Turning on HideInSystray under [Memory] is what makes minimising move the window to the
    // tray.
    test::writeText(folder.path() / "Lumidor" / "Dovide.Lumidor.ini", "[Memory]\nHideInSystray=True\n");

    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(std::getenv("OMX_TEST_DISPLAY")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    player.setProcessEnvironment(environment);
    player.start(QString::fromStdString((folder.path() / "Ombrix").string()), {});
    ASSERT_TRUE(player.waitForStarted());

    std::string window;
    // The player must show exactly one window that is 293 pixels wide.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto shown = visibleWindows(player.processId());
        window = shown.size() == 1 ? shown.front() : std::string();
        return !window.empty() && geometryOf(window).width == 293;
    }));
    const Geometry main = geometryOf(window);

    // The minimise button's corner is at (239, 11).
    xdotool({ QStringLiteral("mousemove"), QString::number(main.x + 244), QString::number(main.y + 16),
        QStringLiteral("click"), QStringLiteral("1") });
    std::string icon;
    ASSERT_TRUE(test::waitUntil([&] {
        const auto shown = visibleWindows(player.processId());
        // The icon must be the only visible window and must not be the main window.
        icon = shown.size() == 1 && shown.front() != window ? shown.front() : std::string();
        return !icon.empty();
    })) << "the window should give way to one icon";
    const Geometry tray = geometryOf(icon);
    // Under 64 pixels wide, the icon is told apart from the 293-pixel main window.
    EXPECT_LT(tray.width, 64);

    // The tray may embed the icon anew just after it appears, under a new
    // window: each try finds it again, rests the pointer on it as a hand
    // does, and double-clicks.
    EXPECT_TRUE(test::waitUntil([&] {
        const auto shown = visibleWindows(player.processId());
        // This try is done when the main window alone is visible again, which also means the icon
        // has gone.
        if (shown.size() == 1 && shown.front() == window)
            return true;
        if (shown.size() != 1)
            return false;
        const Geometry now = geometryOf(shown.front());
        // The pointer goes to the icon's centre, using its width for both axes.
        xdotool({ QStringLiteral("mousemove"), QString::number(now.x + now.width / 2),
            QString::number(now.y + now.width / 2) });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xdotool({ QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
            QStringLiteral("60"), QStringLiteral("1") });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // Returning false makes waitUntil try again, finding the icon anew each time.
        return false;
    })) << "the window should be back and the icon gone";

    player.terminate();
    player.waitForFinished(30000);
}

}  // namespace
