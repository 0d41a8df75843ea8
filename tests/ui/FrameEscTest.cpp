// Esc typed on the test X server closes the browser, search and lyrics
// frames from whichever of their lists and boxes has the keys: the frame
// opened by its shortcut, and again after a click into one of its controls.
#include "UiFixture.h"
#include "Xdotool.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace omx;
using omx::test::UiFixture;
using omx::test::xdotool;

struct EscCase {
    const char* name;
    const char* shortcut;  // xdotool's names
    const char* frame;
    const char* clicked;  // a control of the frame clicked before Esc, or ""
};

void PrintTo(const EscCase& row, std::ostream* out)
{
    *out << row.name;
}

class FrameEscTest : public UiFixture, public testing::WithParamInterface<EscCase> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs the test X server (OMX_TEST_DISPLAY)";
    }
    void clickInto(const QString& name) const
    {
        const QWidget* target = control(name);
        const QPoint point = target->mapToGlobal(QPoint(target->width() / 2, 8));
        xdotool({ QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("click"), QStringLiteral("1") });
    }
    static void key(const char* name) { xdotool({ QStringLiteral("key"), QString::fromLatin1(name) }); }
};

TEST_P(FrameEscTest, ClosesTheFrame)
{
    const EscCase& c = GetParam();
    const auto music = m_folder.path() / "music";
    std::filesystem::create_directories(music);
    for (const char* name : { "a.mp3", "b.mp3" })
        test::writeText(music / name, "not really sound");
    // No lyrics service: the frame answers at once, from no network.
    writeSettings("LastDir=" + music.string() + "/\nLyricsService=\nLyricsFallback=\n");
    start();
    open("/ADD " + music.string());
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QWidget* frame = control(QString::fromLatin1(c.frame));
    key(c.shortcut);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isVisible(); }, 10000));
    if (*c.clicked != 0) {
        clickInto(QString::fromLatin1(c.clicked));
        QTest::qWait(200);
        ASSERT_TRUE(frame->isVisible());
    }
    key("Escape");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isVisible(); }, 10000));
    EXPECT_TRUE(control("lstPlaylist")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameEscTest,
    testing::Values(EscCase { "Browser", "Insert", "picFrame(1)", "" },
        EscCase { "BrowserList", "Insert", "picFrame(1)", "lstFilesAndFolders" },
        EscCase { "SearchBox", "ctrl+f", "picFrame(5)", "" },
        EscCase { "SearchList", "ctrl+f", "picFrame(5)", "lst_Search" },
        EscCase { "Lyrics", "ctrl+l", "picFrame(0)", "" },
        EscCase { "LyricsBox", "ctrl+l", "picFrame(0)", "txtLyrics" }),
    [](const testing::TestParamInfo<EscCase>& row) { return std::string(row.param.name); });

}  // namespace
