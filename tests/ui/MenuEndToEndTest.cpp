// The menu's shortcuts in the real player on the test X server, typed by the
// window system with the menu closed: the About window, a stream added
// through its box, and Alt+F4, after which the stored playlist holds it.
#include "TestSupport.h"
#include "Xdotool.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace omx;
using test::xdotool;

class MenuEndToEndTest : public testing::Test {
protected:
    std::string windowNamed(const QString& pattern) const
    {
        // --all: the player's windows with that name, not either.
        const std::string found
            = xdotool({ QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(m_player.processId()), QStringLiteral("--name"), pattern });
        return found.substr(0, found.find('\n'));
    }
    bool waitForWindow(const QString& pattern, bool shown) const
    {
        return test::waitUntil([&] { return windowNamed(pattern).empty() != shown; });
    }
    // Shown and given the keys: a box is activated once it is mapped.
    bool waitForFocus(const QString& pattern) const
    {
        return test::waitUntil([&] {
            const std::string focus = xdotool({ QStringLiteral("getwindowfocus") });
            const std::string window = windowNamed(pattern);
            return !window.empty() && focus.substr(0, focus.find('\n')) == window;
        });
    }
    static void keys(const QStringList& names)
    {
        xdotool(QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50") } + names);
    }

    // A program folder of its own, so the settings and playlist lie there.
    const test::TempFolder m_folder;
    QProcess m_player;
};

TEST_F(MenuEndToEndTest, AboutAndAddStreamsByTheirKeysThenAltF4StoresTheStream)
{
    if (std::getenv("OMX_TEST_DISPLAY") == nullptr)
        GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    std::filesystem::copy_file(OMX_BIN_DIR "/Ombrix", m_folder.path() / "Ombrix");
    std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", m_folder.path() / "lib");
    test::installTestCell(m_folder.path() / "Lumidor", "Dovide.Lumidor.so", OMX_UI_PLUGIN);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(std::getenv("OMX_TEST_DISPLAY")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_player.setProcessEnvironment(environment);
    m_player.start(QString::fromStdString((m_folder.path() / "Ombrix").string()), {});
    ASSERT_TRUE(m_player.waitForStarted());
    ASSERT_TRUE(waitForWindow(QStringLiteral("^Ombrix v"), true));
    // A click on the playlist gives the window the keys.
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"),
        QString::fromStdString(windowNamed(QStringLiteral("^Ombrix v"))), QStringLiteral("140"), QStringLiteral("150"),
        QStringLiteral("click"), QStringLiteral("1") });

    keys({ QStringLiteral("F1") });
    ASSERT_TRUE(waitForFocus(QStringLiteral("^About Ombrix$")));
    keys({ QStringLiteral("Escape") });
    ASSERT_TRUE(waitForWindow(QStringLiteral("^About Ombrix$"), false));
    ASSERT_TRUE(waitForFocus(QStringLiteral("^Ombrix v")));

    keys({ QStringLiteral("ctrl+Insert") });
    ASSERT_TRUE(waitForFocus(QStringLiteral("^Add streams$")));
    xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
        QStringLiteral("HTTP://radio.example.org:8000/live") });
    keys({ QStringLiteral("Return") });
    ASSERT_TRUE(waitForWindow(QStringLiteral("^Add streams$"), false));

    // The main window has the keys back: Alt+F4 is the menu's Exit.
    ASSERT_TRUE(waitForFocus(QStringLiteral("^Ombrix v")));
    keys({ QStringLiteral("alt+F4") });
    ASSERT_TRUE(m_player.waitForFinished(30000)) << "the player still runs";
    EXPECT_EQ(m_player.exitCode(), 0) << m_player.readAllStandardError().toStdString();
    EXPECT_NE(
        test::readText(m_folder.path() / "Lumidor" / "Dovide.Lumidor.omx").find("http://radio.example.org:8000/live"),
        std::string::npos);
}

}  // namespace
