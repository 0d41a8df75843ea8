// The tray icon with a real notification area (trayer on the test X
// server): the window minimised with "HideInSystray" on gives way to an icon
// whose tip follows the caption; restoring or the icon's exit item removes
// it; its menu runs the transport and its wheel sets the volume; with the
// option off no icon appears.
#include "CopyDataEvent.h"
#include "Impulses.h"
#include "UiFixture.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

namespace {

using namespace omx;
using omx::test::UiFixture;

class TrayTest : public UiFixture {
public:
    QSystemTrayIcon* icon() const { return window()->findChild<QSystemTrayIcon*>(); }

protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
        if (!QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 5000))
            GTEST_SKIP() << "needs a notification area on the test X server";
    }
    // A file the recording audio cell plays; `text` "artist=...\n..." gives
    // it tag fields.
    std::string playable(const std::string& name, const std::string& text = "not really sound") const
    {
        const auto path = m_folder.path() / name;
        test::writeText(path, text);
        return path.string();
    }
    void play(const std::string& path) const
    {
        CopyDataEvent line(QByteArray::fromStdString("\"" + path + "\""));
        QApplication::sendEvent(window(), &line);
    }
    void minimiseByItsButton() const { click(QStringLiteral("btnSkin(1)")); }
    // Opens a menu, lets it close with Escape and gives the height it had
    // open, the sum of its rows.
    static int heightOfMenuOpenedBy(const std::function<void()>& open)
    {
        int height = 0;
        QTimer::singleShot(200, [&height] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                height = popup->height();
                QTest::keyClick(popup, Qt::Key_Escape);
            }
        });
        open();
        return height;
    }
    int heightOfTheWholeMenu() const
    {
        return heightOfMenuOpenedBy([this] { click(QStringLiteral("btnSkin(2)")); });
    }
};

TEST_F(TrayTest, MinimisedWithTheOptionOnTheWindowHidesBehindAnIconWhoseTipFollowsTheCaption)
{
    writeSettings("HideInSystray=True\n");
    start();
    open();
    play(playable("one.mp3"));
    ASSERT_EQ(window()->windowTitle(), QStringLiteral("Title of one.mp3"));
    EXPECT_EQ(icon(), nullptr);

    minimiseByItsButton();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window()->isVisible(); }, 30000));
    ASSERT_NE(icon(), nullptr);
    EXPECT_TRUE(icon()->isVisible());
    EXPECT_EQ(icon()->toolTip(), QStringLiteral("Title of one.mp3"));
    EXPECT_FALSE(icon()->icon().isNull());

    play(playable("two.mp3"));
    EXPECT_EQ(icon()->toolTip(), QStringLiteral("Title of two.mp3"));
    // A file with tags: artist and title from them, the title whole.
    play(playable("three.mp3", "artist=Band\ntitle=Song (live)\n"));
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Title of three.mp3"));
    EXPECT_EQ(icon()->toolTip(), QStringLiteral("Band - Song (live)"));

    // What the icon's double click and "Show application" do.
    Variant restore = false;
    Variant before = 0;
    send(IMPULSE_UI_FAMILY, SUB_UI_MINIMIZE, restore, before);
    EXPECT_NE(before.toInt32Or(0), 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return window()->isVisible() && !window()->isMinimized(); }, 30000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return icon() == nullptr; }, 30000));
}

TEST_F(TrayTest, TheIconsExitItemRemovesTheIconBeforeTheWindowCloses)
{
    writeSettings("HideInSystray=True\n");
    start();
    open();
    minimiseByItsButton();
    ASSERT_TRUE(QTest::qWaitFor([this] { return icon() != nullptr; }, 30000));

    // The icon's menu: its name and version, "Show application", a
    // separator, "Exit application"; the last is one step up from the top.
    bool iconAtClose = true;
    struct CloseWatch : QObject {
        TrayTest* test;
        bool* iconAtClose;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Close)
                *iconAtClose = test->icon() != nullptr;
            return false;
        }
    } watch;
    watch.test = this;
    watch.iconAtClose = &iconAtClose;
    window()->installEventFilter(&watch);
    QTimer::singleShot(200, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Up);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    });
    QMetaObject::invokeMethod(icon(), "activated", Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Context));
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_shutDown; }, 30000));
    EXPECT_FALSE(iconAtClose);
    EXPECT_EQ(icon(), nullptr);
}

TEST_F(TrayTest, TheIconsMenuLeavesTheMainMenuAsItWas)
{
    writeSettings("HideInSystray=True\n");
    start();
    open();
    const int wholeMenu = heightOfTheWholeMenu();
    ASSERT_GT(wholeMenu, 0);
    minimiseByItsButton();
    ASSERT_TRUE(QTest::qWaitFor([this] { return icon() != nullptr; }, 30000));
    // Each time the same small menu: nothing of the last one is left in it.
    int iconMenu = 0;
    for (int time = 0; time < 2; ++time) {
        const int height = heightOfMenuOpenedBy([this] {
            QMetaObject::invokeMethod(
                icon(), "activated", Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Context));
            QTest::qWait(400);
        });
        EXPECT_GT(height, 0);
        EXPECT_TRUE(iconMenu == 0 || height == iconMenu);
        iconMenu = height;
    }

    Variant restore = false;
    Variant before = 0;
    send(IMPULSE_UI_FAMILY, SUB_UI_MINIMIZE, restore, before);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window()->isVisible(); }, 30000));
    EXPECT_EQ(heightOfTheWholeMenu(), wholeMenu) << "the main menu should hold no item of the icon's menu";
}

// The icon's menu holds the transport above "Show application": picked by
// keys, each acts as its button; the wheel over the icon sets the volume.
TEST_F(TrayTest, TheIconsMenuPlaysAndItsWheelSetsTheVolume)
{
    writeSettings("HideInSystray=True\nMusicVolume=50\n");
    storeThreeItemPlaylist();
    start();
    open();
    QTest::keyClick(control("lstPlaylist"), 'X');
    ASSERT_EQ(caption(), "b");
    minimiseByItsButton();
    ASSERT_TRUE(QTest::qWaitFor([this] { return icon() != nullptr; }, 30000));

    struct Pick {
        const char* item;
        int downs;  // from the menu's header
        const char* caption;  // "-" for the caption at rest
        std::vector<std::string> impulses;
    };
    const Pick picks[] = {
        { "Next", 3, "c", {} },
        { "Previous", 4, "b", {} },
        { "Play/Pause", 1, "b", { "27 False" } },
        { "Stop", 2, "-", { "28 0" } },
        { "Play/Pause while stopped", 1, "b", {} },
    };
    for (const Pick& pick : picks) {
        clearAudioLog();
        QTimer::singleShot(200, [&pick] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                for (int i = 0; i < pick.downs; ++i)
                    QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Return);
            }
        });
        QMetaObject::invokeMethod(
            icon(), "activated", Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Context));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return caption() == pick.caption && transportImpulses() == pick.impulses; }, 5000))
            << pick.item << ": " << caption();
    }
    EXPECT_FALSE(window()->isVisible()) << "the transport leaves the window in the tray";

    clearAudioLog();
    for (const int delta : { 120, 120, -120 }) {
        QWheelEvent wheel(
            QPointF(), QPointF(), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(icon(), &wheel);
    }
    EXPECT_EQ(transportImpulses(), (std::vector<std::string> { "29 55", "29 60", "29 55" }));
}

TEST_F(TrayTest, WithTheOptionOffNoIconAppears)
{
    start();
    open();
    minimiseByItsButton();
    QTest::qWait(300);
    EXPECT_EQ(icon(), nullptr);
    EXPECT_TRUE(window()->isVisible());
}

}  // namespace
