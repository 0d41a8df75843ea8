// The main window's status surfaces: the scrolling title and its timer, the
// playlist's pulse and the information box's modes, seen in their pixels.
#include "Impulses.h"
#include "UiFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

namespace {

using namespace omx;
using omx::test::UiFixture;

// Skin 1's text boxes: back 6571580 and text 16761024 as the table stores
// them, low byte red.
const QColor kBoxBack(0x3C, 0x46, 0x64);
// Both colours are the table's numbers read low byte first: 6571580 is 0x64463C, so red 0x3C,
// green 0x46, blue 0x64; 16761024 is 0xFFC0C0, so red and green 0xC0, blue 0xFF.
const QColor kBoxText(0xC0, 0xC0, 0xFF);

// The helpers let each test drive the window's timers by hand and compare grabbed pixels with
// images painted here, so the checks never wait on real timing except in the poll test.
class StatusSurfacesTest : public UiFixture {
protected:
    // Looked up by object name on each call; a test asserts it is non-null before using it.
    QTimer* scrollTimer() const { return window()->findChild<QTimer*>(QStringLiteral("tmrScroll")); }
    void ticks(int count) const
    {
        // Calling the "tick" slot directly advances the title one step per call, with tmrScroll
        // stopped, so each step can be grabbed and compared.
        QObject* ticker = window()->findChild<QObject*>(QStringLiteral("ScrollTimer"));
        for (int i = 0; i < count; ++i)
            QMetaObject::invokeMethod(ticker, "tick");
    }
    QImage grabbed(const QString& name) const
    {
        // Converted to RGB32 so a grab compares pixel for pixel with infoBox, whose image is RGB32
        // as well.
        return control(name)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void setScrollText(const std::string& text)
    {
        // The text goes to the window as a UI-family impulse; the second operand carries nothing.
        Variant value = text;
        Variant unused = 0;
        send(IMPULSE_UI_FAMILY, SUB_UI_SET_SCROLL_TEXT, value, unused);
    }
    std::string playable(const std::string& name) const
    {
        // The bytes written are not sound; only the returned path is handed to open().
        const auto path = m_folder.path() / name;
        test::writeText(path, "not really sound");
        return path.string();
    }
    // The information box as it must look with this text.
    QImage infoBox(const QString& text) const
    {
        // Painted in skin 1's box colours and the box's own font, centred horizontally at the top;
        // whole images are compared, so any change in font, alignment or colour fails the test.
        const QWidget* box = control(QStringLiteral("picInfoDisplay"));
        QImage image(box->size(), QImage::Format_RGB32);
        image.fill(kBoxBack);
        QPainter painter(&image);
        painter.setPen(kBoxText);
        painter.setFont(box->font());
        painter.drawText(box->rect(), Qt::AlignHCenter | Qt::AlignTop, text);
        return image;
    }
    static int countColour(const QImage& image, int y, const QColor& colour)
    {
        // Counts the pixels on row y that exactly equal the colour; a near miss counts as nothing.
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour.rgb() ? 1 : 0;
        return n;
    }
};

TEST_F(StatusSurfacesTest, TheTitleTimerRunsEvery30MsOnlyWhileTheWindowIsShownAndNotMinimised)
{
    // After start the timer exists but idles; opening the window starts it, minimising stops it
    // and restoring starts it again.
    start();
    ASSERT_NE(scrollTimer(), nullptr);
    EXPECT_FALSE(scrollTimer()->isActive());
    open();
    EXPECT_TRUE(scrollTimer()->isActive());
    EXPECT_EQ(scrollTimer()->interval(), 30);
    window()->showMinimized();
    EXPECT_FALSE(scrollTimer()->isActive());
    window()->showNormal();
    EXPECT_TRUE(scrollTimer()->isActive());
}

// While the window shows, the playback's poll rides on the title's tick;
// minimised, it runs on a timer of its own. Either way it asks the audio
// cell 20 times a second: polling on every tick (33) or every other one
// (17) would be a fault.
TEST_F(StatusSurfacesTest, ThePollAsks20TimesASecondShownOrMinimised)
{
    start();
    open(playable("one.mp3"));
    for (const bool minimised : { false, true }) {
        SCOPED_TRACE(minimised ? "minimised" : "shown");
        if (minimised)
            window()->showMinimized();
        ASSERT_EQ(scrollTimer()->isActive(), !minimised);
        clearAudioLog();
        QElapsedTimer span;
        span.start();
        QTest::qWait(2000);
        // Example: 40 asks in 2000 ms give 20 per second; the 2.5 tolerance still separates 20
        // from 17 or 33.
        const double perSecond = 1000.0 * static_cast<double>(audioLog(IMPULSE_IS_ACTIVE).size()) / span.elapsed();
        EXPECT_NEAR(perSecond, 20, 2.5);
    }
}

TEST_F(StatusSurfacesTest, AShortTitleStandsStillALongOneMovesAPixelATickAndTurnsAtBothEnds)
{
    start();
    open();
    // With the real timer stopped, only ticks() moves the title, so each grab follows exactly one
    // step.
    scrollTimer()->stop();
    const QWidget* box = control(QStringLiteral("picScrollText"));

    // "Hi" fits the box, so five ticks must leave its pixels unchanged.
    setScrollText("Hi");
    const QImage still = grabbed(QStringLiteral("picScrollText"));
    ticks(5);
    EXPECT_EQ(grabbed(QStringLiteral("picScrollText")), still);

    const QString title = QStringLiteral("A title far too long for the box");
    setScrollText(title.toStdString());
    const QString sep = QStringLiteral("  ---  ");
    // The test takes a long title to be drawn four times, joined by the separator; its width plus
    // 2 is the text's right end.
    const QString shown = title + sep + title + sep + title + sep + title;
    const int right = QFontMetrics(box->font()).horizontalAdvance(shown) + 2;
    const int W = box->width();
    const int H = box->height();
    // Leftwards until W - left > right: the turn comes at left = -N.
    const int N = right - W + 1;
    ASSERT_GT(N, 2);
    std::vector<QImage> images { grabbed(QStringLiteral("picScrollText")) };
    for (int k = 1; k <= 2 * N + 2; ++k) {
        ticks(1);
        images.push_back(grabbed(QStringLiteral("picScrollText")));
    }
    // For each of the first N ticks, the new image's columns 0 to W-2 equal the previous image's
    // columns 1 to W-1: a shift left by one pixel.
    for (int k = 0; k < N; ++k)
        ASSERT_EQ(images[k + 1].copy(0, 0, W - 1, H), images[k].copy(1, 0, W - 1, H)) << "tick " << k + 1;
    // The turn: the image at N still moved, N+1 matches N-1 and N+2 matches N-2, so the title
    // retraces its path and is back at the start at 2N.
    EXPECT_NE(images[N], images[N - 1]);
    EXPECT_EQ(images[N + 1], images[N - 1]);
    EXPECT_EQ(images[N + 2], images[N - 2]);
    EXPECT_EQ(images[2 * N], images[0]);
    // At +1 the first column is bare, then the title goes left again.
    EXPECT_EQ(images[2 * N + 1].copy(1, 0, W - 1, H), images[0].copy(0, 0, W - 1, H));
    EXPECT_EQ(images[2 * N + 1].pixel(0, H / 2), kBoxBack.rgb());
    EXPECT_EQ(images[2 * N + 2], images[0]);
}

TEST_F(StatusSurfacesTest, ThePlayingItemsFrameAndTextPulseInTheSkinsColours)
{
    start();
    open(playable("one.mp3"));
    // Stopped so the pulse advances only through ticks().
    scrollTimer()->stop();
    // Position 2 after one tick, 42 after 21: from (176, 176, 255) to white
    // the steps are 2, 2 and 0, so 182, 182, 255, then white.
    const QColor second(182, 182, 255);
    const QColor top(255, 255, 255);
    // Before any tick no pixel on row 0 has the second colour; one tick brings more than 10, and
    // after 21 ticks the row is white instead.
    EXPECT_EQ(countColour(grabbed(QStringLiteral("lstPlaylist")), 0, second), 0);
    ticks(1);
    EXPECT_GT(countColour(grabbed(QStringLiteral("lstPlaylist")), 0, second), 10);
    ticks(20);
    const QImage atTop = grabbed(QStringLiteral("lstPlaylist"));
    EXPECT_EQ(countColour(atTop, 0, second), 0);
    EXPECT_GT(countColour(atTop, 0, top), 10);
}

TEST_F(StatusSurfacesTest, ALeftPressOnTheInformationBoxShowsTheNextModeAndStoresIt)
{
    // Stored mode 2, so the clicks run 3, 0, 1 and back to 2, each stored and drawn as it is
    // shown.
    writeSettings("DisplayMode=2\n");
    start();
    open(playable("surround.mp3"));
    struct Step {
        const char* stored;
        QString text;
    };
    const Step steps[] = {
        { "3", QStringLiteral("128 kb/s") },
        { "0", QStringLiteral("0:12 | 3:20") },
        { "1", QStringLiteral("-3:08 | 3:20") },
        { "2", QStringLiteral("44kHz.6multi") },
    };
    for (const Step& step : steps) {
        click(QStringLiteral("picInfoDisplay"));
        EXPECT_EQ(setting("DisplayMode"), step.stored);
        EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), infoBox(step.text)) << step.text.toStdString();
    }
    // Other buttons change nothing and open no menu.
    bool menuShown = false;
    bool looked = false;
    // After 50 ms the check closes any popup, so an open menu cannot block the test, and then
    // marks that it has looked.
    QTimer::singleShot(50, [&menuShown, &looked] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
        looked = true;
    });
    QWidget* box = control(QStringLiteral("picInfoDisplay"));
    QTest::mouseClick(box, Qt::RightButton, {}, box->rect().center());
    QTest::mouseClick(box, Qt::MiddleButton, {}, box->rect().center());
    // Waits for the check to run before judging that neither click opened a menu or changed the
    // mode.
    ASSERT_TRUE(QTest::qWaitFor([&looked] { return looked; }));
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(setting("DisplayMode"), "2");
    EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), infoBox(QStringLiteral("44kHz.6multi")));
}

TEST_F(StatusSurfacesTest, WithNothingPlayingTheTimeModeShowsTheSeparatorAlone)
{
    writeSettings("DisplayMode=3\n");
    start();
    open();
    // From mode 3 the click wraps to 0; with no item playing both times are empty and only the
    // separator is drawn.
    click(QStringLiteral("picInfoDisplay"));
    EXPECT_EQ(setting("DisplayMode"), "0");
    EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), infoBox(QStringLiteral(" | ")));
}

TEST_F(StatusSurfacesTest, AStreamWithoutALengthShowsItsElapsedTimeInBothTimeModes)
{
    writeSettings("DisplayMode=0\n");
    start();
    open(playable("stream.mp3"));
    // The time modes 0 and 1 both show the elapsed time alone, and sldSkin(0) stays disabled.
    EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), infoBox(QStringLiteral("0:12")));
    click(QStringLiteral("picInfoDisplay"));
    EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), infoBox(QStringLiteral("0:12")));
    EXPECT_FALSE(control(QStringLiteral("sldSkin(0)"))->isEnabled());
}

// The blink's ticks are driven by hand: no waiting on its timer.
TEST_F(StatusSurfacesTest, WhilePausedTheTimeBlinksUntilPlayingResumesOrStops)
{
    writeSettings("DisplayMode=0\n");
    start();
    open(playable("one.mp3"));
    QObject* blink = window()->findChild<QObject*>(QStringLiteral("PauseBlink"));
    const auto* timer = window()->findChild<QTimer*>(QStringLiteral("tmrPauseBlink"));
    ASSERT_NE(blink, nullptr);
    ASSERT_NE(timer, nullptr);
    const auto blinkOnce = [&] { QMetaObject::invokeMethod(blink, "tick"); };
    // The blink alternates between these two images; its ticks are invoked directly, so the 500 ms
    // interval is checked but never waited on.
    const QImage shown = infoBox(QStringLiteral("0:12 | 3:20"));
    const QImage blank = infoBox(QString());
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), shown);

    // The first click on btnSkin(5) pauses and starts the blink timer; the first tick blanks the
    // time.
    click(QStringLiteral("btnSkin(5)"));
    ASSERT_TRUE(timer->isActive()) << "paused";
    EXPECT_EQ(timer->interval(), 500);
    for (const QImage* expected : { &blank, &shown, &blank }) {
        blinkOnce();
        EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), *expected);
    }
    // Resumed in the blank half: the time shows again, steadily.
    click(QStringLiteral("btnSkin(5)"));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), shown);

    // Paused again and blanked by one tick; a click on btnSkin(6) stops the timer and leaves the
    // box blank, and btnSkin(4) shows the time again with no blink.
    click(QStringLiteral("btnSkin(5)"));
    blinkOnce();
    click(QStringLiteral("btnSkin(6)"));
    EXPECT_FALSE(timer->isActive()) << "stopped";
    EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), blank);
    click(QStringLiteral("btnSkin(4)"));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(grabbed(QStringLiteral("picInfoDisplay")), shown);
}

// Offscreen there is no notification area: hiding the window would lose it.
TEST_F(StatusSurfacesTest, WithoutANotificationAreaTheWindowMinimisesNormally)
{
    writeSettings("HideInSystray=True\n");
    start();
    open();
    // With HideInSystray set, btnSkin(1) still only minimises: the window stays visible and no
    // tray icon is created.
    click(QStringLiteral("btnSkin(1)"));
    QTest::qWait(100);
    EXPECT_TRUE(window()->isMinimized());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(window()->findChild<QSystemTrayIcon*>(), nullptr);
}

}  // namespace
