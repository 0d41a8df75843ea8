// The real player on the test X server with "Zoom" in its settings file: the
// window grows by the zoom, and its bitmaps by whole pixels, so a button at 2
// is the button at 1 with each pixel doubled; a QT_SCALE_FACTOR of the user's
// own wins.
#include "TestSupport.h"
#include "Xdotool.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace omx;
using test::xdotool;

// At zoom 1: the transport buttons, Previous to Next, and the bitmap they
// stand on; and the playlist's first row.
const QRect kTransportButtons(10, 244, 116, 26);
const QRect kFirstRow(5, 26, 200, 14);

// Whether the picture shows detail finer than its 2 x 2 blocks of pixels,
// as text drawn at twice the size does and a picture blown up from half its
// size never does.
bool hasSinglePixelDetail(const QImage& image)
{
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner
                || image.pixel(x + 1, y + 1) != corner)
                return true;
        }
    }
    return false;
}

QRect doubled(const QRect& rect)
{
    return { rect.topLeft() * 2, rect.size() * 2 };
}

class ZoomEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("OMX_TEST_DISPLAY") == nullptr)
            GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
        std::filesystem::copy_file(OMX_BIN_DIR "/Ombrix", m_folder.path() / "Ombrix");
        std::filesystem::create_directory_symlink(OMX_BIN_DIR "/lib", m_folder.path() / "lib");
        test::installTestCell(m_folder.path() / "Lumidor", "Dovide.Lumidor.so", OMX_UI_PLUGIN);
        // Plays ".mp3" files and titles them, so the playlist shows a row.
        test::installTestCell(m_folder.path(), "Test.Audio.so", OMX_TEST_AUDIO_CELL);
        std::ofstream(m_song) << "not really audio";
    }

    // The player's window, as the screen shows it, started with "Zoom=" and
    // the zoom in its settings file, and the user's own QT_SCALE_FACTOR when
    // one is given; the player is closed again.
    QImage windowAtZoom(int zoom, int userScale = 0)
    {
        std::ofstream(m_folder.path() / "Lumidor" / "Dovide.Lumidor.ini") << "[Memory]\nZoom=" << zoom << "\n";
        QProcess player;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(std::getenv("OMX_TEST_DISPLAY")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (userScale > 0)
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(userScale));
        player.setProcessEnvironment(environment);
        player.start(
            QString::fromStdString((m_folder.path() / "Ombrix").string()), { QString::fromStdString(m_song.string()) });
        EXPECT_TRUE(player.waitForStarted());
        std::string window;
        test::waitUntil([&] {
            window = xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                QString::number(player.processId()), QStringLiteral("--name"), QStringLiteral("^Ombrix v") });
            return !window.empty();
        });
        // Away from the buttons, which light up under the pointer.
        xdotool({ QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("1010") });
        const QRect frame = geometryOf(QString::fromStdString(window.substr(0, window.find('\n'))));
        // The first grabs may come before the window has painted (all black);
        // the title scrolls, the buttons stay.
        const int scale = userScale > 0 ? userScale : zoom;
        const QRect buttons(kTransportButtons.topLeft() * scale, kTransportButtons.size() * scale);
        QImage image;
        test::waitUntil([&] {
            const QImage before = grab(frame);
            image = grab(frame);
            const QImage shown = image.copy(buttons);
            QImage black(shown.size(), shown.format());
            black.fill(Qt::black);
            return !image.isNull() && shown == before.copy(buttons) && shown != black;
        });
        player.terminate();
        if (!player.waitForFinished(10000)) {
            player.kill();
            player.waitForFinished();
        }
        return image;
    }

    static QRect geometryOf(const QString& window)
    {
        QRect frame;
        std::istringstream shell(xdotool({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window }));
        for (std::string line; std::getline(shell, line);) {
            const std::size_t equals = line.find('=');
            const int value = equals == std::string::npos ? 0 : std::atoi(line.c_str() + equals + 1);
            if (line.starts_with("X="))
                frame.moveLeft(value);
            else if (line.starts_with("Y="))
                frame.moveTop(value);
            else if (line.starts_with("WIDTH="))
                frame.setWidth(value);
            else if (line.starts_with("HEIGHT="))
                frame.setHeight(value);
        }
        return frame;
    }

    QImage grab(const QRect& frame) const
    {
        const std::string file = (m_folder.path() / "grab.png").string();
        std::filesystem::remove(file);
        test::onTestDisplay(QStringLiteral("ffmpeg"),
            { QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("x11grab"),
                QStringLiteral("-draw_mouse"), QStringLiteral("0"), QStringLiteral("-video_size"),
                QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height()), QStringLiteral("-i"),
                QStringLiteral("%1+%2,%3")
                    .arg(QString::fromLocal8Bit(std::getenv("OMX_TEST_DISPLAY")))
                    .arg(frame.x())
                    .arg(frame.y()),
                QStringLiteral("-frames:v"), QStringLiteral("1"), QString::fromStdString(file) });
        return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    }

    const test::TempFolder m_folder;
    const std::filesystem::path m_song = m_folder.path() / "song.mp3";
};

TEST_F(ZoomEndToEndTest, AtTwoTheWindowIsTwiceAsLargeItsBitmapsEachPixelDoubledItsTextDrawnLarger)
{
    const QImage one = windowAtZoom(1);
    const QImage two = windowAtZoom(2);
    ASSERT_EQ(one.size(), QSize(293, 277));
    ASSERT_EQ(two.size(), QSize(586, 554));

    const QImage expected = one.copy(kTransportButtons)
                                .scaled(kTransportButtons.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage zoomed = two.copy(doubled(kTransportButtons));
    ASSERT_EQ(zoomed.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < zoomed.height(); ++y) {
        for (int x = 0; x < zoomed.width(); ++x)
            differing += zoomed.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "of " << zoomed.width() * zoomed.height() << " pixels";

    EXPECT_TRUE(hasSinglePixelDetail(two.copy(doubled(kFirstRow)))) << "the row's text is blown up, not drawn";

    EXPECT_EQ(windowAtZoom(2, 1).size(), QSize(293, 277)) << "the user's own QT_SCALE_FACTOR wins";
}

}  // namespace
