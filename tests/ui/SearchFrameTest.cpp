// The playlist search frame through the real plug-in: the filter, the keys
// of the filter box and of the result list, and picking a result.
#include "FrameTestSupport.h"
#include "Impulses.h"
#include "UiFixture.h"

#include <QLineEdit>
#include <QTest>

namespace {

using namespace omx;
using omx::test::dataOf;
using omx::test::itemsOf;
using omx::test::textsOf;
using omx::test::UiFixture;

using Texts = std::vector<std::string>;

class SearchFrameTest : public UiFixture {
protected:
    // The playlist: "Title of Alpha Song.mp3" 0, "... beta.mp3" 1,
    // "... delta.mp3" 2, "... Gamma alphabet.mp3" 3; nothing playing.
    void openWithPlaylist()
    {
        const auto music = m_folder.path() / "music";
        std::filesystem::create_directories(music);
        for (const char* name : { "Alpha Song.mp3", "beta.mp3", "delta.mp3", "Gamma alphabet.mp3" })
            test::writeText(music / name, "not really sound");
        start();
        open("/ADD " + music.string());
        ASSERT_EQ(itemsOf(control("lstPlaylist")).ListCount(), 4);
    }
    // qobject_cast gives nullptr if the control is not a QLineEdit.
    QLineEdit* filterBox() const { return qobject_cast<QLineEdit*>(control("txt_SearchFilter")); }
    QWidget* results() const { return control("lst_Search"); }
    bool frameShown() const { return control("picFrame(5)")->isVisible(); }
    // Ctrl+F with the menu closed.
    void openSearch()
    {
        QTest::keyClick(control("lstPlaylist"), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(frameShown());
    }
    // Replaces the filter as a user does: select all, erase, type.
    void retype(const QString& filter)
    {
        // Selecting all, erasing, then typing one key at a time makes the filter run on each
        // keystroke, as it does for a user.
        filterBox()->selectAll();
        QTest::keyClick(filterBox(), Qt::Key_Backspace);
        QTest::keyClicks(filterBox(), filter);
    }
    void search(const QString& filter)
    {
        openSearch();
        retype(filter);
    }
    // Each pick is preceded by clearAudioLog, so the size of this log counts the plays caused by
    // that pick alone.
    std::vector<std::string> played() const { return audioLog(IMPULSE_PLAY_FILE); }
};

TEST_F(SearchFrameTest, TheFilterMatchesAnywhereInTheTitleIgnoringCaseWithEachPlaylistIndex)
{
    openWithPlaylist();
    struct Case {
        const char* filter;
        Texts indexes;
    };
    // "ta.M" matches across the extension's dot and ignores case, finding beta.mp3 and delta.mp3.
    const Case cases[] = {
        { "", { "0", "1", "2", "3" } },
        { "ALPHA", { "0", "3" } },
        { "ta.M", { "1", "2" } },
        { "zzz", {} },
    };
    openSearch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        retype(QString::fromUtf8(c.filter));
        EXPECT_EQ(dataOf(results()), c.indexes);
        // Each result's text must equal the playlist row at the index it carries. The bound on
        // both sizes keeps a short result list from being read past its end.
        for (std::size_t i = 0; i < c.indexes.size() && i < textsOf(results()).size(); ++i)
            EXPECT_EQ(textsOf(results())[i], textsOf(control("lstPlaylist"))[std::stoul(c.indexes[i])]);
        // After every filter that finds something, the first result is both current and selected.
        if (!c.indexes.empty()) {
            EXPECT_EQ(itemsOf(results()).ListIndex(), 0);
            EXPECT_TRUE(itemsOf(results()).Selected(0));
        }
    }
    // No match: Enter keeps the frame open and plays nothing.
    clearAudioLog();
    QTest::keyClick(filterBox(), Qt::Key_Return);
    EXPECT_TRUE(frameShown());
    EXPECT_TRUE(played().empty());
}

TEST_F(SearchFrameTest, TheFilterIgnoresAccentsAsWellAsCase)
{
    // Composed and decomposed accents, as file names carry either.
    const char* names[] = { "Caf\u00e9 del Mar.mp3", "cafe\u0301 noir.mp3", "Cafeteria.mp3", "Stra\u00dfe.mp3",
        "\u00c5ngstr\u00f6m.mp3", "Plain.mp3" };
    const auto music = m_folder.path() / "music";
    std::filesystem::create_directories(music);
    for (const char* name : names)
        test::writeText(music / name, "not really sound");
    start();
    open("/ADD " + music.string());
    ASSERT_EQ(itemsOf(control("lstPlaylist")).ListCount(), 6);
    const Texts playlist = textsOf(control("lstPlaylist"));
    // Gives the wanted titles in playlist order, not in the order named, matching how results are
    // listed.
    const auto titlesOf = [&](std::initializer_list<const char*> wanted) {
        Texts titles;
        for (const std::string& title : playlist) {
            for (const char* name : wanted) {
                if (title == std::string("Title of ") + name)
                    titles.push_back(title);
            }
        }
        return titles;
    };
    struct Case {
        const char* filter;
        Texts found;
    };
    const Texts cafes = titlesOf({ names[0], names[1], names[2] });
    const Case cases[] = {
        { "cafe", cafes },
        { "CAF\u00c9", cafes },
        { "cafe\u0301", cafes },
        { "caf\u00e9 d", titlesOf({ names[0] }) },
        { "angstrom", titlesOf({ names[4] }) },
        { "\u00c5NGSTR\u00d6M", titlesOf({ names[4] }) },
        { "strasse", titlesOf({ names[3] }) },  // found before: "\u00df" upper-cases to "SS"
        { "stra\u00dfe", titlesOf({ names[3] }) },
        { "caf\u00e8", cafes },
    };
    openSearch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // setText puts the whole filter in at once, including decomposed marks that typing key by
        // key would split.
        filterBox()->setText(QString::fromUtf8(c.filter));
        EXPECT_EQ(textsOf(results()), c.found);
    }
}

TEST_F(SearchFrameTest, UpAndDownStayPutAtTheEndsAndLeaveTheTextAlone)
{
    openWithPlaylist();
    search("alpha");
    filterBox()->setCursorPosition(2);
    struct Step {
        Qt::Key key;
        std::int32_t current;
    };
    // "alpha" gives two results, so a second Down stays on row 1 and a second Up stays on row 0.
    const Step steps[] = { { Qt::Key_Up, 0 }, { Qt::Key_Down, 1 }, { Qt::Key_Down, 1 }, { Qt::Key_Up, 0 } };
    for (const Step& step : steps) {
        QTest::keyClick(filterBox(), step.key);
        EXPECT_EQ(itemsOf(results()).ListIndex(), step.current);
        EXPECT_EQ(itemsOf(results()).SelCount(), 1);
        EXPECT_TRUE(itemsOf(results()).Selected(step.current));
    }
    EXPECT_EQ(filterBox()->text(), "alpha");
    EXPECT_EQ(filterBox()->cursorPosition(), 2);
    QTest::keyClick(filterBox(), Qt::Key_Escape);
    EXPECT_FALSE(frameShown());
    EXPECT_TRUE(played().empty());
}

TEST_F(SearchFrameTest, PickingAResultPlaysItAndClosesTheFrame)
{
    openWithPlaylist();
    search("alpha");
    clearAudioLog();
    // Down moves to the second result, Gamma alphabet at playlist index 3.
    QTest::keyClick(filterBox(), Qt::Key_Down);
    QTest::keyClick(filterBox(), Qt::Key_Return);
    EXPECT_FALSE(frameShown());
    EXPECT_EQ(played().size(), 1u);
    EXPECT_EQ(itemsOf(control("lstPlaylist")).ListCurrent(), 3);
    EXPECT_EQ(window()->windowTitle(), "Title of Gamma alphabet.mp3");

    // The text stays for the next opening; a double click picks too.
    openSearch();
    EXPECT_EQ(filterBox()->text(), "alpha");
    // Reopening keeps both the filter text and the results it gives.
    EXPECT_EQ(dataOf(results()), (Texts { "0", "3" }));
    retype("beta");
    clearAudioLog();
    test::doubleClickRow(results(), 0);
    EXPECT_FALSE(frameShown());
    EXPECT_EQ(played().size(), 1u);
    EXPECT_EQ(window()->windowTitle(), "Title of beta.mp3");
}

TEST_F(SearchFrameTest, AResultFromBeforeARemovalPlaysWhateverItemHasItsIndexNow)
{
    openWithPlaylist();
    // Selects Alpha Song, playlist index 0, as the item that Del will remove.
    QTest::mouseClick(control("lstPlaylist"), Qt::LeftButton, {}, test::rowPoint(control("lstPlaylist"), 0));
    search("");
    EXPECT_EQ(dataOf(results()), (Texts { "0", "1", "2", "3" }));
    // Del on the results (the filter box keeps it) removes the selected
    // playlist item under the open frame.
    results()->setFocus();
    QTest::keyClick(results(), Qt::Key_Delete);
    ASSERT_EQ(itemsOf(control("lstPlaylist")).ListCount(), 3);
    // Two Downs reach the result that still reads delta and carries index 2. After the removal,
    // index 2 is Gamma alphabet, which is what plays.
    QTest::keyClick(filterBox(), Qt::Key_Down);
    QTest::keyClick(filterBox(), Qt::Key_Down);
    EXPECT_EQ(textsOf(results())[2], "Title of delta.mp3");
    clearAudioLog();
    QTest::keyClick(results(), Qt::Key_Return);
    EXPECT_EQ(played().size(), 1u);
    EXPECT_EQ(window()->windowTitle(), "Title of Gamma alphabet.mp3");
}

}  // namespace
