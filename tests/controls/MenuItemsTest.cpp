/*
 * Exercises caption parsing and the MenuItems list without any window. Items are addressed by
 * 1-based index in the order they were added, and each gets a command id counting up from 2049. An
 * item with children also gets a submenu handle, which hMenu reports for those children. The tests
 * cover how removals renumber indexes and parent links, how IndexForKey treats numeric and text
 * keys, how GroupToggle bounds a radio group, and how out-of-range indexes are ignored.
 */
#include "MenuItems.h"
#include "MenuCaption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace omx;

namespace {

// Indexes run from 1 to Count inclusive; elsewhere, 0 is the answer for "no item".
std::vector<std::string> captions(const MenuItems& items)
{
    std::vector<std::string> out;
    for (std::int32_t i = 1; i <= items.Count(); ++i)
        out.push_back(items.Caption(i).toStdString());
    return out;
}

}  // namespace

TEST(MenuCaption, CaptionsHeadersAndShortcutsAreTakenApart)
{
    struct Case {
        const char* given;
        const char* caption;
        const char* shortcutText;
        bool header;
        int modifiers;
        int key;
    };
    // Modifiers are bits (Shift 1, Ctrl 2, Alt 4) that add up for combinations such as 7. A letter
    // key is its upper-case character code, so "q" gives 81, just as "Q" would. Text after the
    // first "#" is kept as shortcutText even when it names no key.
    const Case cases[] = {
        { "-", "-", "", false, 0, 0 },
        { "-Lyrics", "Lyrics", "", true, 0, 0 },
        { "Copy#Ctrl+C", "Copy", "Ctrl+C", false, 2, 67 },
        { "Exit#Alt+F4", "Exit", "Alt+F4", false, 4, 115 },
        { "Remove dead entries#Alt+Del", "Remove dead entries", "Alt+Del", false, 4, 46 },
        { "About#F1", "About", "F1", false, 0, 112 },
        { "Skin 2#Shift+2", "Skin 2", "Shift+2", false, 1, 50 },
        { "Small#Ctrl+q", "Small", "Ctrl+q", false, 2, 81 },
        { "All#Ctrl+Shift+Alt+Home", "All", "Ctrl+Shift+Alt+Home", false, 7, 36 },
        { "Redo#Ctrl+Shift+Z", "Redo", "Ctrl+Shift+Z", false, 3, 90 },
        { "Next page#Page Down", "Next page", "Page Down", false, 0, 34 },
        { "Numpad#Add", "Numpad", "Add", false, 0, 107 },
        // Names are compared with their case; unknown parts change nothing.
        { "Lower#ctrl+A", "Lower", "ctrl+A", false, 0, 65 },
        { "Junk#Ctrl+Foo", "Junk", "Ctrl+Foo", false, 2, 0 },
        // Only the first "#" splits; "-" is a header mark only in front.
        { "-Head#F5", "Head", "F5", true, 0, 116 },
        { "A#B#C", "A", "B#C", false, 0, 0 },
        { "Fish & chips - 2", "Fish & chips - 2", "", false, 0, 0 },
    };
    for (const Case& c : cases) {
        const MenuCaption parsed = parseMenuCaption(QString::fromUtf8(c.given));
        EXPECT_EQ(parsed.caption.toStdString(), c.caption) << c.given;
        EXPECT_EQ(parsed.shortcutText.toStdString(), c.shortcutText) << c.given;
        EXPECT_EQ(parsed.header, c.header) << c.given;
        EXPECT_EQ(parsed.shortcutModifiers, c.modifiers) << c.given;
        EXPECT_EQ(parsed.shortcutKey, c.key) << c.given;
    }
}

TEST(MenuItems, AddedItemsGetIdsFrom2049AndTheirFlags)
{
    MenuItems items;
    // AddItem returns the new item's index; the fourth argument sets the check mark and the fifth
    // the enabled flag.
    EXPECT_EQ(items.AddItem("Play#Ctrl+P", 0, "kPlay", true), 1);
    EXPECT_EQ(items.AddItem("-"), 2);
    EXPECT_EQ(items.AddItem("-Lyrics"), 3);
    EXPECT_EQ(items.AddItem("Off", 0, "", false, false), 4);

    // While nothing has been removed, an item's id is 2049 + index − 1: item 4 gets 2052, and 2050
    // maps back to item 2.
    EXPECT_EQ(items.item(1)->commandId, 2049);
    EXPECT_EQ(items.item(4)->commandId, 2052);
    EXPECT_EQ(items.ItemForID(2050), 2);
    EXPECT_EQ(items.Caption(2), "-");
    EXPECT_TRUE(items.item(2)->isSeparator());
    EXPECT_EQ(items.Caption(3), "Lyrics");
    EXPECT_TRUE(items.Header(3));
    // A header comes out disabled even though it was added with the default enabled flag.
    EXPECT_FALSE(items.Enabled(3)) << "a header is never chosen";
    EXPECT_TRUE(items.Checked(1));
    EXPECT_TRUE(items.Enabled(1));
    EXPECT_FALSE(items.Enabled(4));
    EXPECT_EQ(items.ItemKey(1), "kPlay");
    // Sizes until measured, from the base height 18.
    EXPECT_EQ(items.MenuItemHeight(1), 18);
    EXPECT_EQ(items.MenuItemHeight(2), 3);
    EXPECT_EQ(items.MenuItemHeight(3), 10);

    // A later caption is stored as it stands.
    items.Caption(1, "-Stop#F2");
    EXPECT_EQ(items.Caption(1), "-Stop#F2");
    EXPECT_FALSE(items.Header(1));
    EXPECT_EQ(items.item(1)->shortcutKey, 'P');
}

TEST(MenuItems, AnItemWithChildrenIsAddressedByItsSubmenu)
{
    MenuItems items;
    const std::int32_t popup = items.AddItem("Popup");
    // The second argument names the parent item's index, and adding the first child gives that
    // parent a menuId.
    const std::int32_t child = items.AddItem("Child", popup);
    const std::int32_t grandChild = items.AddItem("Grandchild", child);
    const std::int32_t sibling = items.AddItem("Sibling", popup);

    const MenuItems::Item& parent = *items.item(popup);
    EXPECT_TRUE(parent.hasSubMenu());
    // Once an item holds a submenu, ItemForID finds it by its menuId and no longer by its
    // commandId.
    EXPECT_EQ(items.ItemForID(parent.menuId), popup);
    EXPECT_EQ(items.ItemForID(parent.commandId), 0);
    EXPECT_EQ(items.hMenu(child), parent.menuId);
    EXPECT_EQ(items.hMenu(sibling), parent.menuId);
    EXPECT_EQ(items.hMenu(grandChild), items.item(child)->menuId);
    EXPECT_EQ(items.hMenu(popup), items.rootMenu());
    EXPECT_EQ(items.ItemParentIndex(grandChild), child);
    // itemsOfMenu lists only direct children, in insertion order, so the grandchild is absent.
    EXPECT_EQ(items.itemsOfMenu(parent.menuId), (std::vector<std::int32_t> { child, sibling }));
    // Submenu handles never collide with command ids.
    for (std::int32_t i = 1; i <= items.Count(); ++i)
        EXPECT_NE(items.item(i)->commandId, parent.menuId);
}

TEST(MenuItems, RemovingAnItemTakesItsSubtreeAndRenumbersTheRest)
{
    MenuItems items;
    items.AddItem("A", 0, "kA");
    const std::int32_t popup = items.AddItem("Popup", 0, "kPopup");
    const std::int32_t child = items.AddItem("Child", popup);
    items.AddItem("Grandchild", child);
    const std::int32_t b = items.AddItem("B", 0, "kB");
    items.AddItem("B1", b, "kB1");
    items.AddItem("Child 2", popup);

    // This removes Popup together with Child, Grandchild and Child 2, four of the seven items. B
    // moves from 5 to 2 and B1 from 6 to 3, and B1's parent link and hMenu move along with them.
    items.RemoveItemByIndex(popup);
    EXPECT_EQ(captions(items), (std::vector<std::string> { "A", "B", "B1" }));
    EXPECT_EQ(items.IndexForKey("kB"), 2);
    EXPECT_EQ(items.ItemParentIndex(3), 2) << "parent indexes follow the renumbering";
    EXPECT_EQ(items.hMenu(3), items.item(2)->menuId);

    // Ids go on from the highest id still in use, never reusing one.
    const std::int32_t added = items.AddItem("C");
    for (std::int32_t i = 1; i < added; ++i)
        EXPECT_NE(items.item(added)->commandId, items.item(i)->commandId);
    EXPECT_GT(items.item(added)->commandId, items.item(3)->commandId);

    // Removing by key takes B1 along with B; an unknown key or an index past Count leaves the list
    // unchanged.
    items.RemoveItem("kB");
    EXPECT_EQ(captions(items), (std::vector<std::string> { "A", "C" }));
    items.RemoveItem("nothing");
    items.RemoveItemByIndex(9);
    EXPECT_EQ(items.Count(), 2);

    // Clear also resets the id counter, so the next item gets 2049 again.
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    items.AddItem("Again");
    EXPECT_EQ(items.item(1)->commandId, 2049);
}

TEST(MenuItems, ClearingASubmenuKeepsItsParentAndTheSubmenu)
{
    MenuItems items;
    const std::int32_t popup = items.AddItem("Popup", 0, "kPkLyP");
    const std::int32_t child = items.AddItem("Copy#Ctrl+C", popup);
    items.AddItem("Deeper", child);
    items.AddItem("Paste", popup);
    items.AddItem("After");
    const std::int32_t subMenu = items.item(popup)->menuId;

    // The call returns the item's index. Copy, Deeper and Paste are removed, while the item and
    // its menuId stay, so a new child joins the same submenu.
    EXPECT_EQ(items.ClearSubMenusOfItem("kPkLyP"), popup);
    EXPECT_EQ(captions(items), (std::vector<std::string> { "Popup", "After" }));
    const std::int32_t again = items.AddItem("Select all", popup);
    EXPECT_EQ(items.hMenu(again), subMenu);
    EXPECT_EQ(items.ClearSubMenusOfItem("missing"), 0);
}

TEST(MenuItems, NumbersAreIndexesAndOtherTextIsAKey)
{
    MenuItems items;
    items.AddItem("Keyed three", 0, "3");
    items.AddItem("Twin", 0, "kTwin");
    items.AddItem("Twin again", 0, "kTwin");
    items.AddItem("Keyless");

    // Item 1 has the key "3", but a number in 1..Count is taken as an index first, so "3" gives
    // item 3.
    EXPECT_EQ(items.IndexForKey("3"), 3);
    EXPECT_EQ(items.IndexForKey(3), 3);
    EXPECT_EQ(items.IndexForKey(" 2 "), 2);
    // Strings are trimmed and numbers are rounded half to even, so 1.5 becomes 2. Zero, 7 and
    // 1e300 all lie outside 1..4 and give 0.
    EXPECT_EQ(items.IndexForKey(1.5), 2) << "halves to even";
    EXPECT_EQ(items.IndexForKey("7"), 0) << "a number out of range is not a key";
    EXPECT_EQ(items.IndexForKey(0), 0);
    EXPECT_EQ(items.IndexForKey(1e300), 0);
    // Duplicate keys resolve to the first item that holds the key, and matching is case-sensitive.
    EXPECT_EQ(items.IndexForKey("kTwin"), 2);
    EXPECT_EQ(items.IndexForKey("ktwin"), 0);
    EXPECT_EQ(items.IndexForKey("nothing"), 0);
}

TEST(MenuItems, GroupToggleStaysBetweenSeparatorsAndHeaders)
{
    MenuItems items;
    const std::int32_t outsideAbove = items.AddItem("Outside above");
    items.AddItem("-");
    const std::int32_t first = items.AddItem("One");
    const std::int32_t second = items.AddItem("Two");
    const std::int32_t third = items.AddItem("Three");
    items.AddItem("-Skins");
    const std::int32_t outsideBelow = items.AddItem("Outside below");
    const std::int32_t popup = items.AddItem("Popup");
    const std::int32_t inSubmenu = items.AddItem("In submenu", popup);
    // Items 1, 3, 5, 7 and 9 get radio marks: one above the separator, two inside the group, one
    // below the header and one in a submenu.
    for (const std::int32_t i : { outsideAbove, first, third, outsideBelow, inSubmenu })
        items.RadioCheck(i, true);
    items.Checked(second, true);

    // This marks item 4 and clears the radio marks in its group, which lies between the separator
    // at 2 and the header at 6; items outside those bounds and in other menus are left alone.
    items.GroupToggle(second);
    EXPECT_TRUE(items.RadioCheck(second));
    EXPECT_FALSE(items.Checked(second)) << "a radio mark replaces the check mark";
    EXPECT_FALSE(items.RadioCheck(first));
    EXPECT_FALSE(items.RadioCheck(third));
    EXPECT_TRUE(items.RadioCheck(outsideAbove));
    EXPECT_TRUE(items.RadioCheck(outsideBelow));
    EXPECT_TRUE(items.RadioCheck(inSubmenu)) << "other menus are other groups";

    // An index of 0 or past Count is ignored.
    items.GroupToggle(0);
    items.GroupToggle(99);
    EXPECT_FALSE(items.RadioCheck(0));
}

TEST(MenuItems, IndexesOutsideTheListChangeNothing)
{
    MenuItems items;
    // Parent 5 does not exist, so nothing is added and 0 is returned.
    EXPECT_EQ(items.AddItem("Orphan", 5), 0);
    EXPECT_EQ(items.Count(), 0);
    items.AddItem("Only");
    // With Count at 1, the indexes 0, −1 and 2 all fall outside the list, so setters are ignored
    // and getters return false, an empty string or 0.
    for (const std::int32_t bad : { 0, -1, 2 }) {
        items.Checked(bad, true);
        items.Enabled(bad, false);
        items.Caption(bad, "x");
        EXPECT_FALSE(items.Checked(bad));
        EXPECT_EQ(items.Caption(bad), "");
        EXPECT_EQ(items.hMenu(bad), 0);
        EXPECT_EQ(items.ItemParentIndex(bad), 0);
    }
    EXPECT_EQ(captions(items), (std::vector<std::string> { "Only" }));
}
