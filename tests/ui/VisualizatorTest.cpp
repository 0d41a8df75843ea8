// The user-interface cell's impulses: its family, its window, minimising,
// quitting, and the two members it serves besides those of every cell.
#include "Impulses.h"
#include "UiFixture.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace omx;
using omx::test::UiFixture;

class VisualizatorTest : public UiFixture { };

TEST_F(VisualizatorTest, AnswersItsFamilyItselfAndNothingElse)
{
    start();
    struct Case {
        int32_t uMsg;
        Variant wParam;
        int32_t result;
        bool answersItself;
    };
    // Only the two cell queries write the cell object into lParam1; an unknown sub-code of the
    // family is still taken but left untouched, START is processed and passed on, and an unknown
    // code is not processed.
    const Case cases[] = {
        { IMPULSE_QUERY_CELL, 0, RESULT_SELFISH_PROCESSED, true },
        { IMPULSE_UI_FAMILY, SUB_QUERY_CELL, RESULT_SELFISH_PROCESSED, true },
        { IMPULSE_UI_FAMILY, 99, RESULT_SELFISH_PROCESSED, false },
        { IMPULSE_START, Variant::missing(), RESULT_PROCESSED, false },
        { 99, 0, RESULT_NOT_PROCESSED, false },
    };
    Variant cell;
    for (const Case& c : cases) {
        Variant lParam1 = "untouched";
        Variant lParam2 = 0;
        EXPECT_EQ(send(c.uMsg, c.wParam, lParam1, lParam2), c.result) << c.uMsg;
        if (c.answersItself) {
            ASSERT_TRUE(lParam1.object()) << c.uMsg;
            // On the first answer no object is held yet, so it is only stored; the second must be
            // the same object.
            if (cell.object()) {
                EXPECT_EQ(lParam1.object(), cell.object());
            }
            cell = lParam1;
        } else {
            EXPECT_EQ(lParam1, Variant("untouched")) << c.uMsg;
        }
    }
    Variant family = 0;
    Variant unused = 0;
    EXPECT_EQ(send(IMPULSE_QUERY_FAMILY, Variant::missing(), family, unused), RESULT_SELFISH_PROCESSED);
    EXPECT_EQ(family, Variant(FAMILY_UI));
    // The audio cell comes after it and never sees what it ended.
    EXPECT_TRUE(audioLog(IMPULSE_QUERY_FAMILY).empty());

    // "Server" is the Brain; "sendBrainImpulse" reaches the other cells and answers 0.
    Variant brain;
    ASSERT_EQ(callLateBound(cell.object(), "Server", {}, brain), CallStatus::Ok);
    EXPECT_EQ(brain.object().get(), static_cast<Dispatch*>(m_brain.get()));
    Variant message = IMPULSE_SEEK;
    Variant seconds = 42;
    Variant lParam1 = 0;
    Variant lParam2 = 0;
    Variant result;
    ASSERT_EQ(callLateBound(cell.object(), "sendBrainImpulse", { &message, &seconds, &lParam1, &lParam2 }, result),
        CallStatus::Ok);
    EXPECT_EQ(result, Variant(0));
    // The seek code 30 with its 42 seconds, as the recording cell logged it.
    EXPECT_EQ(audioLog(IMPULSE_SEEK), std::vector<std::string> { "30 42" });
}

TEST_F(VisualizatorTest, CreatesItsWindowHiddenAndShowsItOnOpen)
{
    start();
    EXPECT_FALSE(window()->isVisible());
    EXPECT_EQ(window()->size(), QSize(293, 277));
    EXPECT_TRUE(window()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(
        window()->windowTitle(), QStringLiteral("Ombrix v%1.%2").arg(PROJECT_VERSION_MAJOR).arg(PROJECT_VERSION_MINOR));
    open();
    EXPECT_TRUE(window()->isVisible());
    EXPECT_FALSE(window()->isMinimized());
}

// The answer is -1 while hidden, 0 while shown normally and 1 while minimised.
TEST_F(VisualizatorTest, MinimiseAnswersTheStateBeforeTheChange)
{
    start();
    // Hidden (as in the tray): -1, and restoring shows the window.
    Variant restore = false;
    // Any starting value, so the test sees that the answer overwrites it.
    Variant state = 7;
    EXPECT_EQ(send(IMPULSE_UI_FAMILY, SUB_UI_MINIMIZE, restore, state), RESULT_SELFISH_PROCESSED);
    EXPECT_EQ(state, Variant(-1));
    EXPECT_TRUE(window()->isVisible());
    // Waits for the window to be on screen before it is minimised.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));

    Variant minimise = true;
    EXPECT_EQ(send(IMPULSE_UI_FAMILY, SUB_UI_MINIMIZE, minimise, state), RESULT_SELFISH_PROCESSED);
    EXPECT_EQ(state, Variant(0));
    EXPECT_TRUE(window()->isMinimized());

    send(IMPULSE_UI_FAMILY, SUB_UI_MINIMIZE, restore, state);
    EXPECT_EQ(state, Variant(1));
    EXPECT_FALSE(window()->isMinimized());
    EXPECT_TRUE(window()->isVisible());

    // The skin's minimise button goes the same way.
    click("btnSkin(1)");
    EXPECT_TRUE(window()->isMinimized());
}

TEST_F(VisualizatorTest, QuitUnloadsTheWindowAndShutsTheSystemDown)
{
    start();
    open();
    clearAudioLog();
    Variant quit = false;
    Variant unused = 0;
    EXPECT_EQ(send(IMPULSE_UI_FAMILY, SUB_UI_OPEN_OR_QUIT, quit, unused), RESULT_SELFISH_PROCESSED);
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(m_shutDown);
    // Unloading stops playback before the Brain re-broadcasts the shutdown.
    const std::vector<std::string> log = audioLog();
    // Exactly two lines: the stop, then the re-broadcast shutdown.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "28 0");
    EXPECT_EQ(log[1], "7 ?");
    // Unloading leaves the playlist file in the cell's folder.
    EXPECT_TRUE(std::filesystem::exists(uiFolder() / "Dovide.Lumidor.omx"));
}

TEST_F(VisualizatorTest, TheExitButtonQuits)
{
    start();
    open();
    click("btnSkin(0)");
    EXPECT_TRUE(m_shutDown);
    EXPECT_FALSE(window()->isVisible());
}

TEST_F(VisualizatorTest, ClosingTheWindowByTheDesktopQuits)
{
    start();
    open();
    // The same close a desktop sends the window.
    window()->close();
    EXPECT_TRUE(m_shutDown);
}

}  // namespace
