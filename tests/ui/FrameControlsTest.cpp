// The frames over the playlist make their controls when each first shows: a
// start builds none of them, and a frame first shown after a change of skin
// takes the skin in use and shows the player's state.
#include "OmList.h"
#include "OmSlider.h"
#include "UiFixture.h"

#include <QLabel>
#include <QTest>

#include <vector>

namespace {

using namespace omx;
using omx::test::UiFixture;

// A frame and the controls it holds.
struct FrameCase {
    // Used in SCOPED_TRACE to say which frame failed.
    const char* name;
    // The N in "picFrame(N)", which is also the argument to switchFrame.
    int frame;
    std::vector<const char*> controls;
};

// For each of the five frames, some controls it must create. None of them may exist before the
// frame first shows.
const std::vector<FrameCase> kFrames {
    { "browser", 1, { "lstFilesAndFolders", "lblFrameAddPathName" } },
    { "file types", 2, { "lblFileTypesSupported", "lblFrameFileAssocOK" } },
    { "effects", 3, { "sldSkin(3)", "sldSkin(9)", "lblEffects(3)", "btnSkin(12)" } },
    { "information", 4, { "lblFrameInfoDescription" } },
    { "search", 5, { "txt_SearchFilter", "lst_Search" } },
};

class FrameControlsTest : public UiFixture {
protected:
    QColor textColour(const char* name) const { return control(name)->palette().color(QPalette::WindowText); }
    // static_cast assumes the named control is an OmList.
    OmList* list(const char* name) const { return static_cast<OmList*>(control(name)); }
};

TEST_F(FrameControlsTest, AFrameMakesItsControlsWhenFirstShownInTheSkinInUse)
{
    // Effect_Pitch=25 is checked at the end against the effects frame's label and slider.
    writeSettings("Effect_Pitch=25\n");
    start();
    open();
    for (const FrameCase& c : kFrames) {
        for (const char* name : c.controls)
            EXPECT_EQ(window()->findChild<QWidget*>(name), nullptr) << name;
    }
    // Shift+2 switches to skin 2 before any frame has shown, so each frame is first built in that
    // skin.
    QTest::keyClick(control("lstPlaylist"), Qt::Key_2, Qt::ShiftModifier);
    ASSERT_EQ(setting("Skin"), "2");
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        QWidget* frame = control(QStringLiteral("picFrame(%1)").arg(c.frame));
        // switchFrame toggles: the first call shows the frame and builds its controls, the second
        // hides it.
        switchFrame(c.frame);
        ASSERT_TRUE(frame->isVisible());
        for (const char* name : c.controls) {
            const QWidget* made = window()->findChild<QWidget*>(name);
            ASSERT_NE(made, nullptr) << name;
            EXPECT_TRUE(frame->isAncestorOf(made)) << name;
        }
        switchFrame(c.frame);
        EXPECT_FALSE(frame->isVisible());
    }
    // The browser and search lists take the playlist's colours, and the labels take its text
    // colour.
    const OmList* playlist = list("lstPlaylist");
    for (const char* name : { "lstFilesAndFolders", "lst_Search" }) {
        EXPECT_EQ(list(name)->BackColor(), playlist->BackColor()) << name;
        EXPECT_EQ(list(name)->TextColor(), playlist->TextColor()) << name;
    }
    for (const char* name : { "lblFileTypesSupported", "lblEffects(4)", "lblFrameInfoDescription" })
        EXPECT_EQ(textColour(name), QColor::fromRgb(playlist->TextColor())) << name;
    EXPECT_EQ(qobject_cast<QLabel*>(control("lblEffects(4)"))->text(), QStringLiteral("Pitch = 5"));
    EXPECT_EQ(static_cast<OmSlider*>(control("sldSkin(4)"))->Value(), 25);
}

}  // namespace
