#include "DemoMenu.h"
#include "MenuFixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <vector>

using namespace omx;
using omx::test::MenuFixture;

namespace {

class MenuPopupTest : public MenuFixture {
protected:
    // A, the submenu "Popup" with X and the submenu "Deep" with Y and Z, then B.
    void buildTree()
    {
        a = m_menu.AddItem("A");
        popupItem = m_menu.AddItem("Popup");
        x = m_menu.AddItem("X", popupItem);
        deep = m_menu.AddItem("Deep", popupItem);
        y = m_menu.AddItem("Y", deep);
        z = m_menu.AddItem("Z", deep);
        b = m_menu.AddItem("B");
    }

    std::vector<std::int32_t> clicks;
    std::int32_t a = 0, popupItem = 0, x = 0, deep = 0, y = 0, z = 0, b = 0;

    MenuPopupTest()
    {
        QObject::connect(&m_menu, &OmPopupMenu::Click, [this](std::int32_t& index) { clicks.push_back(index); });
    }
};

void keys(std::initializer_list<Qt::Key> pressed)
{
    for (const Qt::Key key : pressed)
        QTest::keyClick(QApplication::activePopupWidget(), key);
}

}  // namespace

TEST_F(MenuPopupTest, NothingIsShownWithoutItemsOrOwner)
{
    bool opened = false;
    bool looked = false;
    QTimer::singleShot(0, [&] {
        opened = QApplication::activePopupWidget() != nullptr;
        looked = true;
    });
    EXPECT_EQ(m_menu.ShowPopup(100, 100, 0), 0);
    EXPECT_EQ(m_menu.ShowPopup(100, 100, 1), 0);

    OmPopupMenu ownerless;
    ownerless.AddItem("Item");
    EXPECT_EQ(ownerless.ShowPopup(100, 100, 0), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return looked; }));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuPopupTest, KeysChooseThroughTwoLevelsOfSubmenus)
{
    buildTree();
    std::vector<QWidget*> levels;
    int secondHeight = 0;
    const std::int32_t chosen = showMenu([&] {
        levels.push_back(popup());
        keys({ Qt::Key_Down, Qt::Key_Down, Qt::Key_Right });
        levels.push_back(popup());
        secondHeight = popup()->height();
        keys({ Qt::Key_Down, Qt::Key_Right });
        levels.push_back(popup());
        // Escape closes one level; Right opens it again on its first item.
        keys({ Qt::Key_Escape });
        levels.push_back(popup());
        keys({ Qt::Key_Right, Qt::Key_Down, Qt::Key_Return });
    });
    EXPECT_EQ(chosen, z);
    EXPECT_EQ(clicks, (std::vector<std::int32_t> { z }));
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_NE(levels[0], levels[1]);
    EXPECT_NE(levels[1], levels[2]);
    EXPECT_EQ(levels[3], levels[1]);
    EXPECT_EQ(secondHeight, 36);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MenuPopupTest, KeysSkipSeparatorsAndHeadersButStopOnDisabledItems)
{
    const std::int32_t first = m_menu.AddItem("First");
    m_menu.AddItem("-");
    m_menu.AddItem("-Header");
    m_menu.AddItem("Off", 0, "", false, false);
    const std::int32_t last = m_menu.AddItem("Last");
    // Down lands on "Off", where Return does nothing; on to "Last", round to
    // "First" and back up to "Last".
    EXPECT_EQ(showMenu([] { keys({ Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Escape }); }), 0);
    EXPECT_EQ(showMenu([] {
        keys({ Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return });
    }),
        first);
    EXPECT_EQ(showMenu([] { keys({ Qt::Key_Up, Qt::Key_Return }); }), last);
}

TEST_F(MenuPopupTest, ClickHandlerDecidesTheResult)
{
    buildTree();
    QObject::connect(&m_menu, &OmPopupMenu::Click, [this](std::int32_t& index) { index = b; });
    EXPECT_EQ(showMenu([] { keys({ Qt::Key_Down, Qt::Key_Return }); }), b);
    EXPECT_EQ(clicks, (std::vector<std::int32_t> { a }));
}

TEST_F(MenuPopupTest, AnItemIndexShowsTheMenuHoldingIt)
{
    buildTree();
    int shownHeight = 0;
    // Up goes round to "Deep"; Return opens its submenu on "Y" and then chooses it.
    const std::int32_t chosen = showMenu(
        [&] {
            shownHeight = popup()->height();
            keys({ Qt::Key_Up, Qt::Key_Return, Qt::Key_Return });
        },
        x);
    EXPECT_EQ(chosen, y);
    EXPECT_EQ(shownHeight, 36);
}

TEST_F(MenuPopupTest, MouseChoosesWithTheTrackedButtons)
{
    buildTree();
    m_menu.AddItem("Off", 0, "", false, false);
    const QPoint onB(10, 2 * 18 + 9);
    const QPoint onOff(10, 3 * 18 + 9);
    EXPECT_EQ(showMenu([&] { clickAt(onB); }), b);
    // Disabled items and the right button (unless asked for) do nothing.
    EXPECT_EQ(showMenu([&] {
        clickAt(onOff);
        clickAt(onB, Qt::RightButton);
        ASSERT_NE(popup(), nullptr);
        keys({ Qt::Key_Escape });
    }),
        0);
    EXPECT_EQ(showMenu([&] { clickAt(onB, Qt::RightButton); }, 0, { 100, 100 }, OmPopupMenu::AlignLeft,
                  OmPopupMenu::RightButton),
        b);
    // A press outside every popup ends the menu.
    EXPECT_EQ(showMenu([&] { sendMouse(QEvent::MouseButtonPress, QPoint(-50, -50)); }), 0);
    EXPECT_EQ(clicks, (std::vector<std::int32_t> { b, b }));
}

TEST_F(MenuPopupTest, MouseOpensSubmenusAndChoosesInThem)
{
    buildTree();
    const std::int32_t chosen = showMenu([&] {
        QWidget* root = popup();
        clickAt(QPoint(10, 18 + 9));  // "Popup" opens at once when clicked
        QWidget* second = popup();
        ASSERT_NE(second, root);
        EXPECT_EQ(second->pos(), root->pos() + QPoint(root->width(), 18));
        sendMouse(QEvent::MouseMove, QPoint(10, 18 + 9));
        // "Deep" opens after the hover delay.
        ASSERT_TRUE(QTest::qWaitFor([&] { return popup() != second; }));
        clickAt(QPoint(10, 9));
    });
    EXPECT_EQ(chosen, y);
}

TEST_F(MenuPopupTest, TheDemoMenuLeadsTwoLevelsDown)
{
    buildDemoMenu(m_menu, &m_owner);
    // Down past the header to "Skins" (the disabled item counts), into it,
    // up round to "More", into it past its header to "Deep item".
    const std::int32_t chosen = showMenu([] {
        keys({ Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Right,
            Qt::Key_Return });
    });
    EXPECT_EQ(m_menu.ItemKey(chosen), "kDeep");
    EXPECT_TRUE(m_menu.RadioCheck(m_menu.IndexForKey("kSk1")));
}

TEST_F(MenuPopupTest, AlignmentPlacesTheMenuAroundThePointAndKeepsItOnTheScreen)
{
    buildTree();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const auto shownAt = [&](QPoint at, int align) {
        QRect shown;
        showMenu(
            [&] {
                shown = popup()->geometry();
                keys({ Qt::Key_Escape });
            },
            0, at, align);
        return shown;
    };
    struct Case {
        QPoint at;
        int align;
        // Where the point lies on the menu, in halves of its width and height.
        int halfWidths;
        int halfHeights;
    };
    const QPoint middle(200, 200);
    const Case cases[] = {
        { middle, OmPopupMenu::AlignLeft, 0, 0 },
        { middle, OmPopupMenu::AlignCenter, 1, 0 },
        { middle, OmPopupMenu::AlignRight, 2, 0 },
        { middle, OmPopupMenu::AlignCenter | OmPopupMenu::AlignBottom, 1, 2 },
        { middle, OmPopupMenu::AlignVCenter, 0, 1 },
        // No room below or to the right: the menu opens the other way.
        { screen.bottomRight() - QPoint(5, 5), OmPopupMenu::AlignLeft, 2, 2 },
    };
    for (const Case& c : cases) {
        const QRect shown = shownAt(c.at, c.align);
        const QPoint point(
            shown.left() + c.halfWidths * shown.width() / 2, shown.top() + c.halfHeights * shown.height() / 2);
        EXPECT_EQ(point, c.at) << c.align;
    }
    // Centred on the screen's left edge: pushed inside; no room above: opens downwards.
    const QPoint corner(screen.left(), screen.top() + 5);
    EXPECT_EQ(shownAt(corner, OmPopupMenu::AlignCenter | OmPopupMenu::AlignBottom).topLeft(), corner);
}
