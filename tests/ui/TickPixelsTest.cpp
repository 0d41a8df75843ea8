// On the test X server, the scrolling title and the playlist's pulse show
// on the screen exactly what the window paints for the same tick, in both
// skins: after each tick, after being covered and uncovered, and after a
// new title. However cheaply a tick reaches the screen, it changes no pixel.
// And the tick rests while other windows cover the whole window.
#include "Impulses.h"
#include "UiFixture.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using namespace omx;
using omx::test::UiFixture;

class TickPixelsTest : public UiFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    }

    // The window as the X server holds it, and as the window paints it.
    QImage onScreen() const
    {
        return window()->screen()->grabWindow(window()->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage painted() const { return window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Waits for the screen to catch up with the last tick; a wrong pixel
    // never does.
    ::testing::AssertionResult screenShowsThePainting() const
    {
        QImage screen;
        QImage painting;
        const bool same = QTest::qWaitFor(
            [&] {
                screen = onScreen();
                painting = painted();
                return screen == painting;
            },
            3000);
        if (same)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "first different pixel at " << firstDifference(screen, painting);
    }

    static std::string firstDifference(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return "sizes differ";
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y))
                    return std::to_string(x) + ", " + std::to_string(y);
            }
        }
        return "none";
    }

    void ticks(int count) const
    {
        QObject* ticker = window()->findChild<QObject*>(QStringLiteral("ScrollTimer"));
        for (int i = 0; i < count; ++i)
            QMetaObject::invokeMethod(ticker, "tick");
    }

    void setScrollText(const std::string& text)
    {
        Variant value = text;
        Variant unused = 0;
        send(IMPULSE_UI_FAMILY, SUB_UI_SET_SCROLL_TEXT, value, unused);
    }

    // The player's window with a title too long for its box, a current item
    // and a selected one, its own timer stopped so that the test counts the
    // ticks.
    void startPlayer()
    {
        writeSettings("Skin=" + std::to_string(GetParam()) + "\n");
        storeThreeItemPlaylist();
        start();
        open();
        window()->findChild<QTimer*>(QStringLiteral("tmrScroll"))->stop();
        QWidget* list = control(QStringLiteral("lstPlaylist"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
        setScrollText("A title far too long for the box of the scrolling title");
    }
};

TEST_P(TickPixelsTest, EveryTickShowsWhatTheWindowPaints)
{
    startPlayer();
    ASSERT_TRUE(screenShowsThePainting());
    // Up and down the pulse (50 ticks a cycle), past the held colours at its
    // top, and the title on its way left.
    int done = 0;
    for (const int tick : { 1, 2, 3, 4, 13, 20, 25, 26, 27, 40, 49, 50, 51, 52, 77, 100 }) {
        ticks(tick - done);
        done = tick;
        ASSERT_TRUE(screenShowsThePainting()) << "tick " << tick;
    }
    setScrollText("Another title, long enough to move in its box as well");
    ticks(1);
    EXPECT_TRUE(screenShowsThePainting()) << "after a new title";
}

TEST_P(TickPixelsTest, TicksWhileCoveredShowOnceUncovered)
{
    startPlayer();
    ticks(5);
    // Another window over the whole player, then over its left half only.
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    cover.setStyleSheet(QStringLiteral("background: #808000"));
    const QRect frame = window()->frameGeometry();
    for (const QRect& covered : { frame.adjusted(-10, -10, 10, 10), QRect(frame.topLeft(), frame.size() / 2) }) {
        cover.setGeometry(covered);
        cover.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
        ticks(7);
        cover.hide();
        QTest::qWait(50);
        ASSERT_TRUE(screenShowsThePainting()) << "uncovered from " << covered.width() << " x " << covered.height();
        ticks(1);
        ASSERT_TRUE(screenShowsThePainting()) << "a tick after";
    }
}

// Wholly covered by another window, the window shows nothing of its title
// or pulse, and its tick rests as when minimised; a part uncovered starts it.
TEST_P(TickPixelsTest, TheTickRestsWhileAnotherWindowCoversTheWholeWindow)
{
    writeSettings("Skin=" + std::to_string(GetParam()) + "\n");
    start();
    open();
    const QTimer* timer = window()->findChild<QTimer*>(QStringLiteral("tmrScroll"));
    ASSERT_TRUE(timer->isActive());
    QWidget cover;
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    const QRect frame = window()->frameGeometry();
    cover.setGeometry(frame.adjusted(-10, -10, 10, 10));
    cover.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    cover.setGeometry(QRect(frame.topLeft(), frame.size() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer->isActive(); }, 5000));
    cover.setGeometry(frame.adjusted(-10, -10, 10, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    cover.hide();
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer->isActive(); }, 5000));
}

INSTANTIATE_TEST_SUITE_P(Skins, TickPixelsTest, testing::Values(1, 2),
    [](const testing::TestParamInfo<int>& row) { return "Skin" + std::to_string(row.param); });

}  // namespace
