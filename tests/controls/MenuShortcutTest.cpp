/*
 * Tests that shortcuts written after '#' in OmPopupMenu item texts emit Click with the item's
 * index when their keys are pressed in the owner window, and that the key then goes no further.
 * The fixture builds a window holding a key-recording widget and several text boxes, shows it and
 * waits until it is active, then fills one menu. Each test focuses a widget, sends keys through
 * QTest, and compares the recorded click indices and the keys that reached the widget. The tests
 * also check exact modifiers, disabled items, text boxes keeping their editing keys, other
 * windows, and which menu is asked first when several share an owner.
 */
#include "OmPopupMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace omx;

namespace {

// A widget that takes the focus and records the keys that reach it.
class KeyRecorder : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<int> keys;

protected:
    // QTest::keyClick with modifiers also sends presses of the modifier keys themselves, so these
    // are dropped to leave only the main keys in keys.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control && event->key() != Qt::Key_Alt)
            keys.push_back(event->key());
    }
};

// A main window with frames inside: the playlist stand-in two levels down,
// a search box three levels down, and more text boxes beside them.
class MenuShortcuts : public testing::Test {
protected:
    MenuShortcuts()
    {
        auto* frame = new QWidget(&m_window);
        auto* panel = new QWidget(frame);
        m_list = new KeyRecorder(panel);
        m_list->setFocusPolicy(Qt::StrongFocus);
        m_search = new QLineEdit(new QWidget(panel));
        m_lyrics = new QPlainTextEdit(frame);
        m_combo = new QComboBox(frame);
        m_combo->setEditable(true);
        m_readOnly = new QTextEdit(frame);
        m_readOnly->setReadOnly(true);
        m_window.resize(300, 200);
        m_window.show();
        m_window.activateWindow();
        // Shortcuts only act in the owner window, so it must be active before any key is sent.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));

        m_menu.hWndOwner(&m_window);
        m_selectAll = m_menu.AddItem("Select all#Ctrl+A");
        m_clearAll = m_menu.AddItem("Clear all entries#Shift+C");
        m_skin = m_menu.AddItem("Skin 1#Shift+1");
        m_remove = m_menu.AddItem("Remove selected#Del");
        // The index of this Ctrl+R item is not kept; the tests expect Ctrl+R to report only
        // m_random, so this item must not take the key.
        m_menu.AddItem("Random#Ctrl+R", 0, "", false, false);
        m_random = m_menu.AddItem("Random again#Ctrl+R");
        // Indices are appended in the order the clicks arrive, so tests can check both the count
        // and the order.
        QObject::connect(&m_menu, &OmPopupMenu::Click, [this](std::int32_t& index) { m_clicks.push_back(index); });
    }

    void focus(QWidget* widget)
    {
        widget->setFocus();
        // An ASSERT inside a helper only returns from the helper; the calling test carries on.
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    // Shift+1 as a US keyboard sends it: the "!" key at the place of "1".
    static void pressShift1(QWidget* target)
    {
        // The key arrives as Key_Exclam with Shift, not Key_1, yet it must still match the
        // "Shift+1" item.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, 10, 0x21, 0, QStringLiteral("!"));
        QApplication::sendEvent(target, &press);
    }

    QWidget m_window;
    KeyRecorder* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QPlainTextEdit* m_lyrics = nullptr;
    QComboBox* m_combo = nullptr;
    QTextEdit* m_readOnly = nullptr;
    OmPopupMenu m_menu;
    std::int32_t m_selectAll = 0, m_clearAll = 0, m_skin = 0, m_remove = 0, m_random = 0;
    std::vector<std::int32_t> m_clicks;
};

using Clicks = std::vector<std::int32_t>;

}  // namespace

TEST_F(MenuShortcuts, AShortcutChoosesItsItemAndTheKeyGoesNoFurther)
{
    focus(m_list);
    QTest::keyClick(m_list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_clicks, Clicks { m_selectAll });
    EXPECT_TRUE(m_list->keys.empty());

    pressShift1(m_list);
    QTest::keyClick(m_list, Qt::Key_Delete);
    // Clicks accumulate: Ctrl+A, then Shift+1, then Del.
    EXPECT_EQ(m_clicks, (Clicks { m_selectAll, m_skin, m_remove }));
}

TEST_F(MenuShortcuts, ModifiersMustBeExactlyTheShortcuts)
{
    focus(m_list);
    QTest::keyClick(m_list, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(m_list, Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(m_list, Qt::Key_A);
    QTest::keyClick(m_list, Qt::Key_C);
    EXPECT_TRUE(m_clicks.empty());
    // Every near miss is passed on to the focused widget unchanged.
    EXPECT_EQ(m_list->keys, (std::vector<int> { Qt::Key_A, Qt::Key_A, Qt::Key_A, Qt::Key_C }));

    // Releasing the keys chooses nothing.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(m_list, &release);
    EXPECT_TRUE(m_clicks.empty());
}

TEST_F(MenuShortcuts, ADisabledItemGivesWayToALaterOneWithTheSameShortcut)
{
    focus(m_list);
    QTest::keyClick(m_list, Qt::Key_R, Qt::ControlModifier);
    m_menu.Enabled(m_random, false);
    // m_random was chosen by the first press; once it is disabled, no enabled Ctrl+R item is left,
    // so this press reaches the list.
    QTest::keyClick(m_list, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(m_clicks, Clicks { m_random });
    EXPECT_EQ(m_list->keys, std::vector<int> { Qt::Key_R });
}

// Del, Ctrl+A or Shift+C typed into a search box must edit its text, not
// remove, select or clear the playlist's items behind it.
TEST_F(MenuShortcuts, TextBoxesKeepTheKeysThatEditText)
{
    const auto textOf = [this](QWidget* box) {
        if (box == m_search)
            return m_search->text();
        if (box == m_lyrics)
            return m_lyrics->toPlainText();
        if (box == m_readOnly)
            return m_readOnly->toPlainText();
        return m_combo->currentText();
    };
    m_readOnly->setPlainText(QStringLiteral("words"));
    for (QWidget* box : std::initializer_list<QWidget*> { m_search, m_lyrics, m_combo, m_readOnly }) {
        SCOPED_TRACE(box->metaObject()->className());
        focus(box);
        QWidget* target = QApplication::focusWidget();
        // Shift+C types "C" and Shift+1 types "!", giving "C!". Home then Delete removes the "C",
        // leaving "!". The read-only box keeps "words".
        QTest::keyClick(target, 'C', Qt::ShiftModifier);
        pressShift1(target);
        QTest::keyClick(target, Qt::Key_Home);
        QTest::keyClick(target, Qt::Key_Delete);
        EXPECT_EQ(textOf(box), box == m_readOnly ? "words" : "!");
        // Ctrl+A selects the whole text, which the next key replaces.
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, 'x');
        EXPECT_EQ(textOf(box), box == m_readOnly ? "words" : "x");
        EXPECT_TRUE(m_clicks.empty());
        // A key that edits no text is still a shortcut there.
        QTest::keyClick(target, Qt::Key_R, Qt::ControlModifier);
        // Ctrl+R edits no text, so even a focused text box lets the menu take it.
        EXPECT_EQ(m_clicks, Clicks { m_random });
        m_clicks.clear();
    }
}

TEST_F(MenuShortcuts, OnlyKeysInTheOwnerWindowCount)
{
    QWidget elsewhere;
    // Owned by elsewhere and destroyed with it.
    auto* other = new KeyRecorder(&elsewhere);
    other->setFocusPolicy(Qt::StrongFocus);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    focus(other);
    QTest::keyClick(other, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_EQ(other->keys, std::vector<int> { Qt::Key_A });
}

TEST_F(MenuShortcuts, TheLatestMenuIsAskedFirstUntilItGoes)
{
    focus(m_list);
    std::vector<std::int32_t> laterClicks;
    {
        OmPopupMenu later;
        later.hWndOwner(&m_window);
        later.AddItem("Other select all#Ctrl+A");
        QObject::connect(&later, &OmPopupMenu::Click, [&](std::int32_t& index) { laterClicks.push_back(index); });
        // While later exists, it takes Ctrl+A ahead of m_menu. After the block ends, the next
        // Ctrl+A falls back to m_menu.
        QTest::keyClick(m_list, Qt::Key_A, Qt::ControlModifier);
    }
    QTest::keyClick(m_list, Qt::Key_A, Qt::ControlModifier);
    // The later menu's only item reports index 1.
    EXPECT_EQ(laterClicks, Clicks { 1 });
    EXPECT_EQ(m_clicks, Clicks { m_selectAll });
}
