// What assistive technology reads from the skinned controls and does with
// them, through the interfaces Qt hands to AT-SPI; and the keyboard's way
// round them: Tab, the frame that shows the focus, the keys that press,
// toggle and slide.
#include "ControlsAccessibility.h"
#include "MenuFixture.h"
#include "OmButton.h"
#include "OmList.h"
#include "OmSlider.h"
#include "OmToogle.h"
#include "PictureControlFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using namespace omx;
using test::Host;

namespace {

// Every band of the test pictures has this colour, so any other pixel colour at a control's corner
// shows that a focus frame was drawn there.
constexpr QRgb kBand = 0x408040;

class AccessibilityTest : public testing::Test {
protected:
    static QAccessibleInterface* of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    static QStringList actions(QAccessibleInterface* control) { return control->actionInterface()->actionNames(); }

    // The accessibleControl factory is installed for each test's lifetime, so Qt's accessibility
    // queries for the skinned controls get its interfaces.
    InstalledAccessibleFactory m_factory { accessibleControl };
};

// A 24 x 16 button or switch whose every band is kBand.
void showPlain(PictureButton& control, std::initializer_list<QRgb> bands, QPoint at)
{
    control.Picture(test::stackedBands(24, 16, bands));
    control.setGeometry(QRect(at, QSize(24, 16)));
    control.show();
}

std::unique_ptr<OmSlider> volumeSlider(QWidget& parent)
{
    auto slider = std::make_unique<OmSlider>(&parent);
    // The track has two bands and the stick three, all kBand; the stick mask is a solid picture of
    // colour 0.
    slider->Picture(test::stackedBands(10, 10, { kBand, kBand }));
    slider->resize(100, 10);
    slider->StickMaskPicture(test::solidPicture(QSize(10, 10), 0));
    slider->StickPicture(test::stackedBands(10, 10, { kBand, kBand, kBand }));
    slider->setAccessibleName(QStringLiteral("Volume"));
    slider->Max(100);
    // Range 0 to 100 at 80: the slider tests below trace their values from here.
    slider->Value(80);
    slider->show();
    return slider;
}

}  // namespace

TEST_F(AccessibilityTest, AButtonIsNamedAndPressedThroughItsAction)
{
    Host host;
    OmButton play(&host.widget());
    play.setAccessibleName(QStringLiteral("Play"));
    int clicks = 0;
    QObject::connect(&play, &OmButton::Click, [&] { ++clicks; });

    QAccessibleInterface* control = of(&play);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), QAccessible::Button);
    EXPECT_EQ(control->text(QAccessible::Name), "Play");
    ASSERT_TRUE(actions(control).contains(QAccessibleActionInterface::pressAction()));
    // The action is pressed only after the assertion shows it is offered, and each press must
    // raise Click exactly once.
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);

    // A disabled button offers no press, and a press that comes anyway does nothing.
    play.Enabled(false);
    EXPECT_FALSE(actions(control).contains(QAccessibleActionInterface::pressAction()));
    EXPECT_TRUE(control->state().disabled);
    // The press is sent even though it is no longer listed, to show that a disabled button ignores
    // it and clicks stays 1.
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

TEST_F(AccessibilityTest, ASwitchShowsItsCheckedStateAndTogglesThroughItsAction)
{
    Host host;
    OmToogle lyrics(&host.widget());
    int checks = 0;
    QObject::connect(&lyrics, &OmToogle::Check, [&] { ++checks; });

    QAccessibleInterface* control = of(&lyrics);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), QAccessible::CheckBox);
    EXPECT_TRUE(control->state().checkable);
    EXPECT_FALSE(control->state().checked);
    control->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(lyrics.Value());
    EXPECT_TRUE(control->state().checked);
    EXPECT_EQ(checks, 1);
    // Set by its owner, the switch says so without raising Check.
    lyrics.Value(false);
    EXPECT_FALSE(control->state().checked);
    EXPECT_EQ(checks, 1);
}

TEST_F(AccessibilityTest, ASliderGivesItsValueAndRangeAndScrollsWhenSet)
{
    Host host;
    const auto slider = volumeSlider(host.widget());
    int scrolls = 0;
    QObject::connect(slider.get(), &OmSlider::Scroll, [&] { ++scrolls; });

    QAccessibleInterface* control = of(slider.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), QAccessible::Slider);
    EXPECT_EQ(control->text(QAccessible::Name), "Volume");
    // The stick is part of the slider, not a nameless button inside it.
    EXPECT_EQ(control->childCount(), 0);
    QAccessibleValueInterface* value = control->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 80);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    // A double is accepted and stored as 35. Setting the value through the interface raises Scroll
    // once, unlike the owner's Value() call in volumeSlider.
    value->setCurrentValue(35.0);
    EXPECT_EQ(slider->Value(), 35);
    EXPECT_EQ(scrolls, 1);
    // 250 is above Max, so the slider ends at 100.
    value->setCurrentValue(250);
    EXPECT_EQ(slider->Value(), 100);
}

TEST_F(AccessibilityTest, AListOfManyItemsMakesOnlyTheRowsAskedFor)
{
    Host host;
    OmList list(&host.widget());
    list.setAccessibleName(QStringLiteral("Playlist"));
    list.resize(200, 100);
    // Unsorted, so index i holds "Item i". Redraw is off while the 100000 items are added and back
    // on before showing.
    list.items().Sorted(false);
    list.RedrawFlag(false);
    for (int i = 0; i < 100000; ++i)
        list.items().AddItem("Item " + std::to_string(i));
    list.RedrawFlag(true);
    list.show();
    list.items().ListCurrent(2);
    // Item 2 is current (reported as active) and item 1 is selected, so the rows checked below
    // each differ in one state.
    list.items().Selected(1, true);

    QAccessibleInterface* control = of(&list);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), QAccessible::List);
    EXPECT_EQ(control->childCount(), 100000);
    struct Row {
        int index;
        const char* text;
        bool selected;
        bool current;
    };
    // Both ends are checked, plus the selected and the current row, with index 99999 far outside
    // the visible area.
    for (const Row& expected : { Row { 0, "Item 0", false, false }, Row { 1, "Item 1", true, false },
             Row { 2, "Item 2", false, true }, Row { 99999, "Item 99999", false, false } }) {
        SCOPED_TRACE(expected.index);
        QAccessibleInterface* row = control->child(expected.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_EQ(row->text(QAccessible::Name), expected.text);
        EXPECT_EQ(row->state().selected, expected.selected);
        EXPECT_EQ(row->state().active, expected.current);
        EXPECT_EQ(control->indexOfChild(row), expected.index);
        // Asked again, the same row: made once, kept until the list goes.
        EXPECT_EQ(control->child(expected.index), row);
    }
    // The first row is on the screen where the list draws it, the last is not.
    EXPECT_FALSE(control->child(0)->state().offscreen);
    // A list 100 pixels high cannot show its last row.
    EXPECT_TRUE(control->child(99999)->state().offscreen);
    const QPoint middleOfFirst = control->child(0)->rect().center();
    // A hit test at the centre of the first row's rectangle gives back the same kept row
    // interface.
    EXPECT_EQ(control->childAt(middleOfFirst.x(), middleOfFirst.y()), control->child(0));

    // A row whose item went reads nothing instead of another item's text.
    QAccessibleInterface* last = control->child(99999);
    list.items().RemoveItem(99999);
    EXPECT_EQ(control->childCount(), 99999);
    EXPECT_FALSE(last->isValid());
    EXPECT_EQ(last->text(QAccessible::Name), "");
    // The list now has 99999 rows, so index 99999 is out of range and yields null rather than a
    // fresh row.
    EXPECT_EQ(control->child(99999), nullptr);
}

TEST_F(AccessibilityTest, TabWalksTheControlsAndTheFocusedOneShowsAFrame)
{
    Host host;
    OmButton play(&host.widget());
    showPlain(play, { kBand, kBand, kBand }, QPoint(10, 10));
    OmToogle lyrics(&host.widget());
    showPlain(lyrics, { kBand, kBand, kBand, kBand, kBand, kBand }, QPoint(50, 10));
    const auto volume = volumeSlider(host.widget());
    volume->move(10, 50);
    OmList list(&host.widget());
    list.setGeometry(10, 100, 200, 100);
    list.show();
    host.widget().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.widget()));

    // Focus given without Tab, so the corner pixel still shows the plain background.
    list.setFocus(Qt::OtherFocusReason);
    // The list shows no frame unless Tab brought the focus there.
    EXPECT_EQ(host.pixel(list.pos() + QPoint(1, 1)), list.BackColor());
    for (QWidget* expected : std::initializer_list<QWidget*> { &play, &lyrics, volume.get(), &list }) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
        // Tab follows creation order and wraps from the list to play. The alpha byte is masked
        // off, and the focused control's corner must differ from its plain colour, which is
        // BackColor for the list and kBand for the rest.
        EXPECT_NE(host.pixel(expected->pos() + QPoint(1, 1)) & 0xFFFFFF, expected == &list ? list.BackColor() : kBand);
    }
    // Shift+Backtab from the list goes back to the slider. The list's frame disappears, and play's
    // corner stays its plain colour.
    QTest::keyClick(&list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), volume.get());
    // The frame goes with the focus.
    EXPECT_EQ(host.pixel(list.pos() + QPoint(1, 1)), list.BackColor());
    EXPECT_EQ(host.pixel(play.pos() + QPoint(1, 1)), kBand);
}

TEST_F(AccessibilityTest, KeysPressToggleAndSlide)
{
    Host host;
    OmButton play(&host.widget());
    int clicks = 0;
    QObject::connect(&play, &OmButton::Click, [&] { ++clicks; });
    // Space, Return and Enter each press once, giving three clicks.
    for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter })
        QTest::keyClick(&play, key);
    EXPECT_EQ(clicks, 3);

    OmToogle lyrics(&host.widget());
    QTest::keyClick(&lyrics, Qt::Key_Space);
    EXPECT_TRUE(lyrics.Value());

    const auto volume = volumeSlider(host.widget());
    struct Step {
        Qt::Key key;
        int value;
    };
    // Traced from 80: Right and Up add 1 (81, 82) and Left subtracts 1 (81). PageUp adds 10 (91)
    // and then stops at Max (100), and PageDown subtracts 10 (90). Home goes to 0, Down stays at
    // 0, and End goes to 100.
    for (const Step& step : { Step { Qt::Key_Right, 81 }, Step { Qt::Key_Up, 82 }, Step { Qt::Key_Left, 81 },
             Step { Qt::Key_PageUp, 91 }, Step { Qt::Key_PageUp, 100 }, Step { Qt::Key_PageDown, 90 },
             Step { Qt::Key_Home, 0 }, Step { Qt::Key_Down, 0 }, Step { Qt::Key_End, 100 } }) {
        QTest::keyClick(volume.get(), step.key);
        EXPECT_EQ(volume->Value(), step.value) << QKeySequence(step.key).toString().toStdString();
    }
}

class AccessibleMenuTest : public test::MenuFixture {
protected:
    InstalledAccessibleFactory m_factory { accessibleControl };
};

TEST_F(AccessibleMenuTest, ItemsCarryCaptionsCheckMarksAndShortcutsAndArePressed)
{
    // The text after '#' becomes the item's shortcut, read below as "Ctrl+S" while the name is
    // only "Shuffle"; "-" makes a separator.
    const std::int32_t shuffle = m_menu.AddItem(QStringLiteral("Shuffle#Ctrl+S"));
    m_menu.Checked(shuffle, true);
    m_menu.AddItem(QStringLiteral("-"));
    const std::int32_t quit = m_menu.AddItem(QStringLiteral("Quit"));
    const std::int32_t off = m_menu.AddItem(QStringLiteral("Unavailable"));
    m_menu.Enabled(off, false);

    std::int32_t chosen = 0;
    // Click hands over the chosen index by reference, and it is checked only after showMenu
    // returns.
    QObject::connect(&m_menu, &OmPopupMenu::Click, [&](std::int32_t& index) { chosen = index; });
    // The checks run while the popup is open. A failed ASSERT inside leaves only this lambda, not
    // the test.
    showMenu([&] {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
        // Four children, because the separator counts as a child.
        ASSERT_EQ(menu->childCount(), 4);
        QAccessibleInterface* first = menu->child(0);
        EXPECT_EQ(first->role(), QAccessible::MenuItem);
        EXPECT_EQ(first->text(QAccessible::Name), "Shuffle");
        EXPECT_EQ(first->text(QAccessible::Accelerator), "Ctrl+S");
        EXPECT_TRUE(first->state().checked);
        EXPECT_EQ(menu->child(1)->role(), QAccessible::Separator);
        EXPECT_FALSE(menu->child(2)->state().checked);
        EXPECT_TRUE(menu->child(3)->state().disabled);
        EXPECT_TRUE(menu->child(3)->actionInterface()->actionNames().isEmpty());
        QTest::keyClick(popup(), Qt::Key_Down);
        // The first Down key focuses the first item, and focusChild returns the same interface as
        // child(0).
        EXPECT_EQ(menu->focusChild(), first);
        // Pressing "Quit" through its action is expected to close the menu and report its index as
        // chosen.
        menu->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    EXPECT_EQ(chosen, quit);
}
