// The real player under a window manager (openbox) with a notification area
// (trayer) on the test X server, "HideInSystray" on. Minimised by its own
// button, the window gives way to an icon that is in the tray before the
// window goes; each way back (the icon's menu, a click, a double click, a
// later start, the media service's Raise) maps the window again, focused, and
// takes the icon away, twenty times in a row. Every click and key is real
// input through the X server.
#include "MprisClient.h"
#include "TestSupport.h"
#include "Xdotool.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace omx;
using test::xdotool;

enum class Route { Menu, Click, DoubleClick, LaterStart, Raise };

std::string firstLine(const std::string& text)
{
    return text.substr(0, text.find('\n'));
}

bool viewable(const std::string& window)
{
    const std::string info
        = test::onTestDisplay(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::fromStdString(window) });
    return info.find("Map State: IsViewable") != std::string::npos;
}

QProcessEnvironment onTheTestDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(std::getenv("OMX_TEST_DISPLAY")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

class TrayRestoreTest : public testing::TestWithParam<Route> {
protected:
    void SetUp() override
    {
        if (std::getenv("OMX_TEST_DISPLAY") == nullptr)
            GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
        if (xdotool({ QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("trayer") }).empty())
            GTEST_SKIP() << "needs a notification area (trayer) on the test X server";
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            GTEST_SKIP() << "needs a window manager (openbox)";
        startWindowManager();
        startPlayer();
    }
    void TearDown() override
    {
        m_player.terminate();
        m_player.waitForFinished(30000);
        if (HasFailure())
            std::cerr << "The player's messages:\n" << m_player.readAllStandardError().toStdString();
        m_windowManager.terminate();
        m_windowManager.waitForFinished(30000);
    }

    void startWindowManager()
    {
        m_windowManager.setProcessEnvironment(onTheTestDisplay());
        m_windowManager.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        ASSERT_TRUE(m_windowManager.waitForStarted());
        // The manager marks the root window once it has taken over the screen.
        ASSERT_TRUE(test::waitUntil([] {
            return test::onTestDisplay(
                       QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK") })
                       .find("window id")
                != std::string::npos;
        }));
    }
    void startPlayer()
    {
        std::filesystem::copy_file(OMX_BIN_DIR "/Ombrix", m_folder.path() / "Ombrix");
        std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", m_folder.path() / "lib");
        test::installTestCell(m_folder.path() / "Lumidor", "Dovide.Lumidor.so", OMX_UI_PLUGIN);
        test::writeText(m_folder.path() / "Lumidor" / "Dovide.Lumidor.ini", "[Memory]\nHideInSystray=True\n");
        m_player.setProcessEnvironment(onTheTestDisplay());
        m_player.start(program(), {});
        ASSERT_TRUE(m_player.waitForStarted());
        ASSERT_TRUE(test::waitUntil([&] {
            m_window = firstLine(
                xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(m_player.processId()), QStringLiteral("--name"), QStringLiteral("^Ombrix v") }));
            return !m_window.empty();
        }));
    }
    QString program() const { return QString::fromStdString((m_folder.path() / "Ombrix").string()); }

    // The player's mapped windows other than the main window, each with
    // whether it lies inside another program's window (the tray's).
    std::vector<std::pair<std::string, bool>> shownWindows() const
    {
        std::vector<std::pair<std::string, bool>> shown;
        const QString found = QString::fromStdString(xdotool({ QStringLiteral("search"),
            QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(m_player.processId()) }));
        for (const QString& window : found.split(u'\n', Qt::SkipEmptyParts)) {
            if (window.toStdString() == m_window)
                continue;
            const std::string info = test::onTestDisplay(
                QStringLiteral("xwininfo"), { QStringLiteral("-children"), QStringLiteral("-id"), window });
            const bool embedded = info.find("Parent window id:") != std::string::npos
                && info.find("(the root window)", info.find("Parent window id:")) == std::string::npos;
            shown.emplace_back(window.toStdString(), embedded);
        }
        return shown;
    }
    // The icon in the tray, once the tray shows it.
    std::string shownIcon() const
    {
        for (const auto& [window, embedded] : shownWindows()) {
            if (embedded)
                return window;
        }
        return {};
    }
    // The icon's menu, a window of the player's own on the screen.
    bool menuShown() const
    {
        for (const auto& [window, embedded] : shownWindows()) {
            if (!embedded
                && firstLine(xdotool({ QStringLiteral("getwindowname"), QString::fromStdString(window) })) != "frmTIP")
                return true;
        }
        return false;
    }
    bool focused() const { return firstLine(xdotool({ QStringLiteral("getwindowfocus") })) == m_window; }

    // The skin's minimise button, whose corner is at (239, 11), clicked;
    // true once the window is gone and the icon shown. The window never goes
    // before the icon is there: looked at in that order, a window found gone
    // has its icon already.
    bool minimise(std::string& icon) const
    {
        const QString geometry = QString::fromStdString(xdotool(
            { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromStdString(m_window) }));
        int x = 0;
        int y = 0;
        for (const QString& line : geometry.split(u'\n')) {
            if (line.startsWith(u"X="))
                x = line.mid(2).toInt();
            else if (line.startsWith(u"Y="))
                y = line.mid(2).toInt();
        }
        xdotool({ QStringLiteral("mousemove"), QString::number(x + 244), QString::number(y + 16),
            QStringLiteral("click"), QStringLiteral("1") });
        bool iconFirst = true;
        const bool hidden = test::waitUntil([&] {
            if (viewable(m_window))
                return false;
            icon = shownIcon();
            iconFirst = iconFirst && !icon.empty();
            return !icon.empty();
        });
        EXPECT_TRUE(iconFirst) << "the window went before its icon was in the tray";
        return hidden;
    }
    // The pointer rests on the icon as a hand's does, then the buttons.
    static void clickIcon(const std::string& icon, const QStringList& click)
    {
        xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromStdString(icon),
            QStringLiteral("11"), QStringLiteral("11") });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        xdotool(QStringList { QStringLiteral("click") } + click);
    }
    void restore(Route route, const std::string& icon)
    {
        switch (route) {
        case Route::Menu:
            clickIcon(icon, { QStringLiteral("3") });
            // The menu opens with nothing chosen; its last two items are
            // "Show application" and "Exit application".
            ASSERT_TRUE(test::waitUntil([&] { return menuShown(); })) << "the icon's menu should open";
            xdotool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("Up"),
                QStringLiteral("Up"), QStringLiteral("Return") });
            break;
        case Route::Click:
            clickIcon(icon, { QStringLiteral("1") });
            break;
        case Route::DoubleClick:
            clickIcon(icon,
                { QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("60"),
                    QStringLiteral("1") });
            break;
        case Route::LaterStart: {
            QProcess later;
            later.setProcessEnvironment(onTheTestDisplay());
            later.start(program(), {});
            ASSERT_TRUE(later.waitForFinished(30000));
            break;
        }
        case Route::Raise: {
            QDBusConnection bus = QDBusConnection::sessionBus();
            QString service;
            ASSERT_TRUE(test::waitUntil([&] {
                service = test::mprisServiceOf(bus, m_player.processId());
                return !service.isEmpty();
            }));
            const QDBusMessage reply
                = bus.call(QDBusMessage::createMethodCall(service, QStringLiteral("/org/mpris/MediaPlayer2"),
                    QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Raise")));
            ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
            break;
        }
        }
    }

    const test::TempFolder m_folder;
    QProcess m_windowManager;
    QProcess m_player;
    std::string m_window;
};

TEST_P(TrayRestoreTest, EveryRestoreShowsTheWindowFocusedAndTakesTheIconAway)
{
    constexpr int kCycles = 20;
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        SCOPED_TRACE(testing::Message() << "cycle " << cycle);
        std::string icon;
        ASSERT_TRUE(minimise(icon)) << "the window should give way to an icon in the tray";
        restore(GetParam(), icon);
        ASSERT_TRUE(test::waitUntil(
            [&] { return viewable(m_window) && shownIcon().empty() && focused(); }, std::chrono::seconds(10)))
            << "window mapped " << viewable(m_window) << ", focused " << focused() << ", icon " << shownIcon();
    }
}

std::string routeName(const testing::TestParamInfo<Route>& route)
{
    constexpr std::array kNames { "ByTheIconsMenu", "ByAClick", "ByADoubleClick", "ByALaterStart", "ByRaise" };
    return kNames[static_cast<std::size_t>(route.param)];
}

INSTANTIATE_TEST_SUITE_P(Routes, TrayRestoreTest,
    testing::Values(Route::Menu, Route::Click, Route::DoubleClick, Route::LaterStart, Route::Raise), routeName);

}  // namespace
