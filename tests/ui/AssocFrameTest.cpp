// The file-types frame through the real plug-in: its labels as buttons.
#include "OmList.h"
#include "TestSupport.h"
#include "UiFixture.h"

#include <QStandardPaths>
#include <QTest>

#include <cstdlib>

namespace {

using namespace omx;
using omx::test::readText;
using omx::test::UiFixture;

class AssocFrameTest : public UiFixture {
protected:
    // Colour the named control draws its text in.
    QColor textColour(const QString& name) const { return control(name)->palette().color(QPalette::WindowText); }
    // Takes one of OmList's colour getters and turns the 32-bit value it returns for the playlist
    // control into a QColor, for comparison with a label's text colour.
    QColor playlistColour(std::uint32_t (OmList::*colour)() const) const
    {
        return QColor::fromRgb((static_cast<OmList*>(control("lstPlaylist"))->*colour)());
    }
};

TEST_F(AssocFrameTest, ClickingTheTypesMakesTheHostTheirHandler)
{
    start();
    open();
    switchFrame(2);
    QWidget* types = control("lblFileTypesSupported");
    // While pressed the label takes the playlist's selection colour; once released it returns to
    // the text colour, as a button would.
    QTest::mousePress(types, Qt::LeftButton, {}, types->rect().center());
    EXPECT_EQ(textColour("lblFileTypesSupported"), playlistColour(&OmList::SelColor1));
    QTest::mouseRelease(types, Qt::LeftButton, {}, types->rect().center());
    EXPECT_EQ(textColour("lblFileTypesSupported"), playlistColour(&OmList::TextColor));

    // After the click, the desktop's own tool must name the host's entry as the default for
    // audio/ogg.
    const auto query = test::runProgram(
        QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).toStdString(), { "query", "default", "audio/ogg" });
    EXPECT_EQ(query.out, "ombrix-media.desktop\n");
    const std::filesystem::path entry
        = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "applications" / "ombrix-media.desktop";
    // The host is the Ombrix inside the fixture folder, quoted as it appears in the Exec line.
    const std::string host = "\"" + (m_folder.path() / "Ombrix").string() + "\"";
    EXPECT_NE(readText(entry).find("\nExec=" + host + " /ADD %f\n"), std::string::npos) << readText(entry);
}

// The close label sets the frame to the opposite of the menu's check mark,
// as the menu command does.
TEST_F(AssocFrameTest, TheCloseLabelFollowsTheMenuCheckMark)
{
    start();
    open();
    switchFrame(2);
    ASSERT_TRUE(control("picFrame(2)")->isVisible());
    // The first click hides the frame and shows the playlist; the second click reverses both.
    click("lblFrameFileAssocOK");
    EXPECT_FALSE(control("picFrame(2)")->isVisible());
    EXPECT_TRUE(control("lstPlaylist")->isVisible());
    click("lblFrameFileAssocOK");
    EXPECT_TRUE(control("picFrame(2)")->isVisible());
    EXPECT_FALSE(control("lstPlaylist")->isVisible());
}

}  // namespace
