/*
 * Runs the controls demo on a real X server named by OMX_TEST_DISPLAY, has it open its menu and
 * write a screenshot, and counts pixels of three exact colours. Enough of each shows that the
 * list, the current item's frame and the menu's picture all came out on screen.
 */
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Counts exact matches only, so the image must be in a format whose pixel values compare equal to
// qRgb colours.
int countColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

// Needs a real X server (OMX_TEST_DISPLAY): the menu opens as windows of
// their own, which only a screen grab shows together with the main window.
TEST(ControlsDemo, ScreenshotShowsTheControlsAndTheOpenMenu)
{
    const char* display = std::getenv("OMX_TEST_DISPLAY");
    if (display == nullptr)
        GTEST_SKIP() << "OMX_TEST_DISPLAY names no X server";
    QTemporaryDir folder;
    const QString shot = folder.filePath(QStringLiteral("demo.png"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display));
    // Without this, a platform plug-in chosen for the test run could keep the demo off the X
    // server named in DISPLAY.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess demo;
    demo.setProcessEnvironment(environment);
    demo.start(QStringLiteral(OMX_BIN_DIR "/OmxControlsDemo"),
        { QStringLiteral("--menu"), QStringLiteral("--screenshot"), shot });
    // Fails rather than hangs if the demo has not exited within 30 seconds.
    ASSERT_TRUE(demo.waitForFinished(30000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    // RGB32 gives every pixel full alpha, as qRgb does, so the exact comparisons in countColour
    // can match.
    const QImage image = QImage(shot).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(countColour(image, qRgb(0x1c, 0x25, 0x30)), 1000) << "the list's background";
    EXPECT_GT(countColour(image, qRgb(0xff, 0xd0, 0x40)), 20) << "the current item's dotted frame";
    EXPECT_GT(countColour(image, qRgb(0, 20, 230)), 500) << "the menu's tiled picture";
}

}  // namespace
