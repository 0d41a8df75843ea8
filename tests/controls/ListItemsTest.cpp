/*
 * Table-driven tests for ListItems that read its state through helpers giving texts, data and a
 * selection mask from items(). They pin index upkeep on insertion and removal (ListIndex, focus,
 * cursor, current and newIndex), selection counting, range selection, lookup by data, the ordinal
 * text order, sorting and reversing, clearing, invalid indexes, and which operations change
 * revision. listOf builds unsorted lists whose data is "data " plus each text.
 */
#include "ListItems.h"
#include "PlaylistFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using namespace omx;

namespace {

std::vector<std::string> texts(const ListItems& list)
{
    std::vector<std::string> out;
    for (const auto& item : list.items())
        out.emplace_back(item.text);
    return out;
}

std::vector<std::string> datas(const ListItems& list)
{
    std::vector<std::string> out;
    for (const auto& item : list.items())
        out.emplace_back(item.data);
    return out;
}

std::string selection(const ListItems& list)
{
    std::string out;
    for (const auto& item : list.items())
        out += item.selected ? '1' : '0';
    return out;
}

ListItems listOf(const std::vector<std::string>& itemTexts)
{
    ListItems list;
    for (const auto& text : itemTexts)
        list.AddItem(text, "data " + text);
    return list;
}

}  // namespace

TEST(ListItems, SortedInsertionOrderAndNewIndex)
{
    // Built sorted, so each AddItem finds its own position: "b" at 0, "a" at 0 before it, "c" at 2
    // after both.
    ListItems list(true);
    std::vector<std::int32_t> newIndexes;
    for (const char* text : { "b", "a", "c" }) {
        list.AddItem(text);
        // newIndex reports where the last AddItem put its item.
        newIndexes.push_back(list.newIndex());
    }
    EXPECT_EQ(texts(list), (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(newIndexes, (std::vector<std::int32_t> { 0, 0, 2 }));
}

TEST(ListItems, SortedInsertionStopsAtTheMiddleRoundedHalfToEven)
{
    struct Case {
        std::vector<std::string> existing;
        std::string added;
        std::int32_t position;
    };
    const Case cases[] = {
        { {}, "x", 0 },
        { { "b", "b" }, "b", 0 },  // mid 0.5 -> 0
        { { "a", "b", "b", "b" }, "b", 2 },  // mid 1.5 -> 2
        { { "a", "b", "b", "b", "b", "b" }, "b", 2 },  // mid 2.5 -> 2
        { { "a", "c", "e" }, "d", 2 },
        { { "a", "c", "e" }, "f", 3 },
        { { "b", "c" }, "a", 0 },
    };
    for (const Case& c : cases) {
        ListItems list = listOf(c.existing);
        // Lists from listOf are unsorted, so Sorted(true) sorts them before the insertion under
        // test.
        list.Sorted(true);
        list.AddItem(c.added, "new");
        EXPECT_EQ(list.newIndex(), c.position) << c.added << " into " << c.existing.size();
        // Finding the data "new" at the expected position confirms where the item went, not only
        // the reported index.
        EXPECT_EQ(list.ListData(c.position), "new");
    }
}

TEST(ListItems, AddItemIndexUpkeep)
{
    struct Case {
        const char* name;
        std::int32_t listIndex;
        std::int32_t selectedItem;  // -1: nothing selected
        std::int32_t current;
        std::int32_t insertAt;
        std::int32_t wantListIndex, wantFocus, wantCursor, wantCurrent, wantNewIndex;
    };
    // Trace for "a selection makes index 0 move": selecting item 2 sets the cursor to 2, and the
    // insertion at 0 shifts ListIndex to 1, focus to 1 and cursor to 3. Without any selection,
    // ListIndex 0 stays 0. Positions below -1 insert at 0, and 99 appends at 4.
    const Case cases[] = {
        { "current at the insertion point moves", 0, -1, 0, 0, 0, 0, -1, 1, 0 },
        { "ListIndex 0 without selection stays", 0, -1, -1, 0, 0, 0, -1, -1, 0 },
        { "a selection makes index 0 move", 0, 2, -1, 0, 1, 1, 3, -1, 0 },
        { "indexes before the insertion stay", 2, -1, 1, 3, 2, 2, -1, 1, 3 },
        { "indexes at the insertion move", 2, -1, 2, 2, 3, 3, -1, 3, 2 },
        { "below -1 inserts at the top", 2, -1, 2, -7, 3, 3, -1, 3, 0 },
        { "past the end appends", 2, -1, 2, 99, 2, 2, -1, 2, 4 },
    };
    for (const Case& c : cases) {
        ListItems list = listOf({ "a", "b", "c", "d" });
        list.ListIndex(c.listIndex);
        if (c.selectedItem >= 0)
            list.Selected(c.selectedItem, true);
        list.ListCurrent(c.current);
        list.AddItem("new", "", c.insertAt);
        EXPECT_EQ(list.ListIndex(), c.wantListIndex) << c.name;
        EXPECT_EQ(list.focusIndex(), c.wantFocus) << c.name;
        EXPECT_EQ(list.cursorIndex(), c.wantCursor) << c.name;
        EXPECT_EQ(list.ListCurrent(), c.wantCurrent) << c.name;
        EXPECT_EQ(list.newIndex(), c.wantNewIndex) << c.name;
        EXPECT_EQ(list.List(c.wantNewIndex), "new") << c.name;
        // A new item has ImageIndex -1 and is not selected, wherever it is inserted.
        EXPECT_EQ(list.ImageIndex(c.wantNewIndex), -1) << c.name;
        EXPECT_FALSE(list.Selected(c.wantNewIndex)) << c.name;
    }
}

TEST(ListItems, RemoveItemIndexUpkeep)
{
    struct Case {
        const char* name;
        std::int32_t listIndex, cursor, current, removed;
        std::int32_t wantListIndex, wantFocus, wantCursor, wantCurrent, wantCount;
    };
    // Removing the current item makes current -1, while ListIndex, focus and cursor move back by
    // one but never below 0. Index 5 (equal to ListCount) and -1 change nothing.
    const Case cases[] = {
        { "removing the current item", 2, 2, 2, 2, 1, 1, 1, -1, 4 },
        { "removing before the current item", 3, 3, 3, 1, 2, 2, 2, 2, 4 },
        { "removing after every index", 1, 1, 1, 4, 1, 1, 1, 1, 4 },
        { "index 0 stays at 0", 0, 0, 0, 0, 0, 0, 0, -1, 4 },
        { "the index ListCount does nothing", 2, 2, 2, 5, 2, 2, 2, 2, 5 },
        { "a negative index does nothing", 2, 2, 2, -1, 2, 2, 2, 2, 5 },
    };
    for (const Case& c : cases) {
        ListItems list = listOf({ "a", "b", "c", "d", "e" });
        list.ListIndex(c.listIndex);
        list.cursorIndex(c.cursor);
        list.ListCurrent(c.current);
        list.RemoveItem(c.removed);
        EXPECT_EQ(list.ListIndex(), c.wantListIndex) << c.name;
        EXPECT_EQ(list.focusIndex(), c.wantFocus) << c.name;
        EXPECT_EQ(list.cursorIndex(), c.wantCursor) << c.name;
        EXPECT_EQ(list.ListCurrent(), c.wantCurrent) << c.name;
        EXPECT_EQ(list.ListCount(), c.wantCount) << c.name;
        // A real removal resets newIndex to -1; a removal that does nothing leaves 4 from listOf's
        // last AddItem.
        EXPECT_EQ(list.newIndex(), c.wantCount == 5 ? 4 : -1) << c.name;
    }
}

TEST(ListItems, RemovingSelectedItemsKeepsSelCount)
{
    ListItems list = listOf({ "a", "b", "c" });
    list.Selected(0, true);
    list.Selected(2, true);
    list.RemoveItem(1);
    // Removing an unselected item leaves the count at 2; removing a selected one lowers it by one.
    EXPECT_EQ(list.SelCount(), 2);
    list.RemoveItem(0);
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_EQ(texts(list), std::vector<std::string> { "c" });
    EXPECT_TRUE(list.Selected(0));
}

TEST(ListItems, SelectedCountsRealChangesOnly)
{
    ListItems list = listOf({ "a", "b", "c" });
    list.Selected(1, true);
    list.Selected(1, true);
    EXPECT_EQ(list.SelCount(), 1);
    // Selected moves the cursor to the index even when the flag does not change; out-of-range
    // indexes move neither the cursor nor the count.
    EXPECT_EQ(list.cursorIndex(), 1);
    list.Selected(2, false);
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_EQ(list.cursorIndex(), 2);
    list.Selected(3, true);
    list.Selected(-1, true);
    EXPECT_EQ(list.SelCount(), 1);
    EXPECT_EQ(list.cursorIndex(), 2);
    EXPECT_FALSE(list.Selected(3));
    list.Selected(1, false);
    EXPECT_EQ(list.SelCount(), 0);
}

TEST(ListItems, ClearOrSelectRanges)
{
    struct Step {
        std::int32_t start, end;
        bool select;
        const char* wantMask;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the calls below -1, -1 covers all items, reversed bounds are swapped, the end is cut to
    // the list, and other pairs with a negative bound touch nothing.
    const Case cases[] = {
        { "all, then part cleared", { { -1, -1, true, "11111" }, { 1, 3, false, "10001" } } },
        { "reversed bounds are swapped", { { 3, 1, true, "01110" } } },
        { "one negative bound does nothing", { { -1, 2, true, "00000" }, { 2, -1, true, "00000" } } },
        { "the end is cut to the list", { { 2, 10, true, "00111" }, { 4, 99, false, "00110" } } },
        { "zero with -1 covers nothing", { { 0, -1, true, "00000" } } },
        { "other negative pairs touch no item",
            { { -3, -2, true, "00000" }, { -1, -1, true, "11111" }, { -5, -5, false, "11111" } } },
        { "selecting over a selection counts only new items",
            { { 1, 2, true, "01100" }, { 0, 3, true, "11110" }, { -1, -1, false, "00000" } } },
        { "a start past the end selects nothing", { { 7, 9, true, "00000" } } },
    };
    for (const Case& c : cases) {
        ListItems list = listOf({ "a", "b", "c", "d", "e" });
        for (const Step& step : c.steps) {
            list.ClearOrSelect(step.start, step.end, step.select);
            EXPECT_EQ(selection(list), step.wantMask) << c.name;
            // The count must equal the '1's in the mask after every step, so re-selecting selected
            // items must not count them twice.
            EXPECT_EQ(list.SelCount(), std::count(step.wantMask, step.wantMask + 5, '1')) << c.name;
        }
    }
}

TEST(ListItems, ClearOrSelectRepaintsWhateverRedrawFlagSaysButNotWhenIdle)
{
    ListItems list = listOf({ "a", "b" });
    int repaints = 0;
    list.setRepaintHook([&](ListItems::Repaint) { ++repaints; });
    list.RedrawFlag(false);
    // Counting starts from zero here, so only the calls below count.
    repaints = 0;
    // The default call clears; with nothing selected, nothing changes and nothing is repainted.
    list.ClearOrSelect();  // nothing selected: nothing happens
    EXPECT_EQ(repaints, 0);
    list.ClearOrSelect(-1, -1, true);
    // Selecting every item repaints once, even with RedrawFlag false.
    EXPECT_EQ(repaints, 1);
    list.AddItem("c");
    list.Selected(0, false);
    // AddItem and Selected with RedrawFlag false add no repaint; one of the two selected items
    // remains.
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(list.SelCount(), 1);
}

TEST(ListItems, FindDataIndex)
{
    struct Case {
        bool sorted;
        std::string wanted;
        bool caseSensitive;
        std::int32_t index;
    };
    // The unsorted list holds "/Music/Alpha.mp3" at both 0 and 4, so a match must return the
    // first. A case-insensitive search must also fold "ÄRGER" to "Ärger".
    const Case cases[] = {
        { false, "/Music/Beta.mp3", true, 1 },
        { false, "/music/beta.MP3", false, 1 },
        { false, "/music/beta.MP3", true, -1 },
        { false, "/MUSIK/ÄRGER.ogg", false, 3 },
        { false, "/Music/Delta.mp3", false, -1 },
        { false, "/Music/Alpha.mp3", true, 0 },  // the first of two equal data
        { true, "/Music/Beta.mp3", true, 1 },
        { true, "/music/gamma.mp3", false, 2 },
        { true, "/music/gamma.mp3", true, -1 },
        { true, "/Music/Zulu.mp3", false, -1 },
    };
    for (const Case& c : cases) {
        ListItems list;
        if (c.sorted) {
            for (const char* name : { "Alpha", "Beta", "Gamma", "Omega" })
                list.AddItem(name, std::string("/Music/") + name + ".mp3");
            // The items were added in order, so Sorted(true) switches the search to the sorted
            // list's path with the same content.
            list.Sorted(true);
        } else {
            list.AddItem("a", "/Music/Alpha.mp3");
            list.AddItem("b", "/Music/Beta.mp3");
            list.AddItem("c", "/Music/Gamma.mp3");
            list.AddItem("d", "/Musik/Ärger.ogg");
            list.AddItem("e", "/Music/Alpha.mp3");
        }
        EXPECT_EQ(list.FindDataIndex(c.wanted, c.caseSensitive), c.index) << c.wanted << " sorted " << c.sorted;
    }
    // An empty list yields -1, whether sorted or not.
    EXPECT_EQ(ListItems().FindDataIndex(""), -1);
    EXPECT_EQ(ListItems(true).FindDataIndex(""), -1);
}

TEST(ListItems, CompareOrdinalFollowsUtf16CodeUnits)
{
    struct Case {
        std::string a, b;
        int sign;
    };
    // In byte order the four-byte sequence would come after the three-byte ones; in UTF-16 order
    // its surrogate pair comes before U+E000 and U+FFFD, which the middle cases check.
    const Case cases[] = {
        { "a", "b", -1 },
        { "a", "ab", -1 },
        { "", "a", -1 },
        { "abc", "abc", 0 },
        { "B", "a", -1 },
        { "é", "z", 1 },
        { "\xC3\xA9", "\xC3\xBF", -1 },  // é before ÿ: same lead byte
        { "\xF0\x9F\x8E\xB5", "\xEF\xBF\xBD", -1 },  // U+1F3B5 is a surrogate pair, below U+FFFD
        { "x\xF0\x9F\x8E\xB5", "x\xEE\x80\x80", -1 },  // and below U+E000
        { "\xED\x9F\xBF", "\xF0\x9F\x8E\xB5", -1 },  // U+D7FF below any pair
        { "\xFF", "\xEF\xBF\xBD", 1 },  // stray bytes after every character
        { "\x80", "\xFF", -1 },
        { "\xC3", "\xC3\xA9", -1 },
    };
    for (const Case& c : cases) {
        const int forward = compareOrdinal(c.a, c.b);
        // Both argument orders are checked and reduced to a sign, so any comparator that is not
        // antisymmetric fails.
        const int backward = compareOrdinal(c.b, c.a);
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << c.a << " / " << c.b;
    }
}

TEST(ListItems, SortDescendingMovesWholeItems)
{
    ListItems list;
    list.AddItem("a", "1");
    list.AddItem("c", "3");
    list.AddItem("b", "2");
    list.Selected(1, true);
    // The selection and image 7 both belong to "c", which descending order moves to the top along
    // with its data.
    list.ImageIndex(1, 7);
    list.Sort(false);
    EXPECT_EQ(texts(list), (std::vector<std::string> { "c", "b", "a" }));
    EXPECT_EQ(datas(list), (std::vector<std::string> { "3", "2", "1" }));
    EXPECT_EQ(selection(list), "100");
    EXPECT_EQ(list.ImageIndex(0), 7);
}

TEST(ListItems, SortOrdersLargeListsWithoutCopyingTexts)
{
    std::mt19937 random(12345);
    // The words include empty, non-ASCII and surrogate-pair texts and both "a" and "A", so ordinal
    // order and ties are exercised.
    const std::vector<std::string> words
        = { "Intro", "Outro", "Zebra", "älter", "東京", "\xF0\x9F\x8E\xB5", "", "a", "A" };
    for (const std::int32_t count : { 0, 1, 2, 5, 6, 7, 40, 2000 }) {
        ListItems list;
        std::vector<const char*> buffers;
        for (std::int32_t k = 0; k < count; ++k) {
            // Long enough to live on the heap, so a move keeps the buffer.
            std::string text = words[random() % words.size()] + " long enough to leave the small buffer "
                + std::to_string(random() % (count / 3 + 1));
            list.AddItem(std::move(text), std::to_string(k));
            // Records each text's buffer address; the sort must keep every buffer, so items are
            // moved and not copied.
            buffers.push_back(list.items().back().text.view().data());
            if (k % 3 == 0)
                list.Selected(k, true);
        }
        std::vector<std::string> want = texts(list);
        // Equal texts compare equal, so a std::sort that is not stable still gives the same text
        // sequence as the list's sort.
        std::sort(want.begin(), want.end(),
            [](const std::string& a, const std::string& b) { return compareOrdinal(a, b) < 0; });
        // The visible rows and a mid-list ListIndex are set so the test can check that Sort resets
        // them. The expected state is ListIndex 0, focus 0, cursor -1, first visible 0, and last
        // visible min(count, 10) − 1 (−1 when empty).
        list.setVisibleRowCount(10);
        list.ListIndex(count / 2);
        list.Sort();
        EXPECT_EQ(texts(list), want) << count;
        for (const auto& item : list.items()) {
            // Data holds each item's original position k, which leads back to its recorded buffer
            // and selection.
            const std::size_t k = std::stoul(std::string(item.data));
            EXPECT_EQ(item.text.view().data(), buffers[k]) << count;
            EXPECT_EQ(item.selected, k % 3 == 0) << count;
        }
        // Every third item is selected; e.g. count 7 selects 0, 3 and 6, and (7 + 2) / 3 = 3.
        EXPECT_EQ(list.SelCount(), (count + 2) / 3);
        EXPECT_EQ(list.ListIndex(), 0);
        EXPECT_EQ(list.focusIndex(), 0);
        EXPECT_EQ(list.cursorIndex(), -1);
        EXPECT_EQ(list.firstVisibleIndex(), 0);
        EXPECT_EQ(list.lastVisibleIndex(), std::min(count, 10) - 1);
    }
}

TEST(ListItems, SortedPropertySortsUnlessCreatedSorted)
{
    ListItems plain = listOf({ "c", "a", "b" });
    plain.ListCurrent(0);
    plain.Sorted(true);
    EXPECT_EQ(texts(plain), (std::vector<std::string> { "a", "b", "c" }));
    // The item at 0 changed from "c" to "a", yet current stays 0.
    EXPECT_EQ(plain.ListCurrent(), 0);  // not adjusted by a sort

    ListItems created(true);
    created.AddItem("b");
    // An explicit position overrides sorted insertion, so "a" lands after "b".
    created.AddItem("a", "", 2);
    // A list created sorted does not re-sort on Sorted(true); only toggling false and then true
    // sorts it.
    created.Sorted(true);
    EXPECT_EQ(texts(created), (std::vector<std::string> { "b", "a" }));
    created.Sorted(false);
    created.Sorted(true);
    EXPECT_EQ(texts(created), (std::vector<std::string> { "a", "b" }));
}

TEST(ListItems, ReverseStringArrayMovesTextsOnly)
{
    for (const auto& names :
        { std::vector<std::string> { "a", "b", "c" }, std::vector<std::string> { "a", "b", "c", "d" } }) {
        ListItems list = listOf(names);
        list.Selected(0, true);
        // Checks one odd and one even length: texts reverse, while data and selection stay at
        // their positions.
        list.ReverseStringArray();
        std::vector<std::string> reversed(names.rbegin(), names.rend());
        EXPECT_EQ(texts(list), reversed);
        std::vector<std::string> data;
        for (const auto& name : names)
            data.push_back("data " + name);
        EXPECT_EQ(datas(list), data);
        EXPECT_TRUE(list.Selected(0));
    }
}

TEST(ListItems, ClearKeepsCurrentAndResetsIndexes)
{
    ListItems list = listOf({ "a", "b", "c" });
    list.ListCurrent(2);
    list.ListIndex(1);
    list.ClearOrSelect(-1, -1, true);
    list.AddImage(QImage(2, 2, QImage::Format_RGB32));
    list.RedrawFlag(false);
    // Clear keeps the current index (2 on an empty list) and the images, resets the indexes, sets
    // RedrawFlag back to true, and reading index 0 returns empty strings.
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListCurrent(), 2);
    EXPECT_EQ(list.List(0), "");
    EXPECT_EQ(list.ListData(0), "");
    EXPECT_EQ(list.SelCount(), 0);
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(list.focusIndex(), 0);
    EXPECT_EQ(list.cursorIndex(), -1);
    EXPECT_EQ(list.newIndex(), -1);
    EXPECT_EQ(list.firstVisibleIndex(), -1);
    EXPECT_TRUE(list.RedrawFlag());
    EXPECT_EQ(list.images().size(), 1u);
}

TEST(ListItems, InvalidIndexes)
{
    ListItems list = listOf({ "a" });
    // Writes outside the list are ignored and leave item 0's data alone.
    list.ListData(1, "x");
    list.ListData(-1, "x");
    EXPECT_EQ(list.ListData(0), "data a");
    list.ListData(0, "y");
    EXPECT_EQ(list.ListData(0), "y");
    EXPECT_EQ(list.Text(), "a");
    // ListIndex(1) on a one-item list is accepted; Text and ImageIndex then throw
    // std::out_of_range, whereas List and ListData return empty strings on bad indexes.
    list.ListIndex(1);
    EXPECT_THROW((void)list.Text(), std::out_of_range);
    EXPECT_THROW((void)list.ImageIndex(1), std::out_of_range);
    EXPECT_THROW(list.ImageIndex(-1, 0), std::out_of_range);
}

// The revision is what an owner keeping the list on disk trusts instead of
// comparing the whole file: it must grow whenever the file's bytes would
// change, and stay put for what the file does not hold.
TEST(ListItems, RevisionGrowsExactlyWhenThePlaylistFileWouldChange)
{
    struct Case {
        const char* name;
        std::function<void(ListItems&)> operation;
        bool edits;
    };
    const Case cases[] = {
        { "AddItem", [](ListItems& l) { l.AddItem("d", "data d", 1); }, true },
        { "RemoveItem", [](ListItems& l) { l.RemoveItem(0); }, true },
        { "Clear", [](ListItems& l) { l.Clear(); }, true },
        { "ListData", [](ListItems& l) { l.ListData(2, "elsewhere"); }, true },
        { "ListCurrent", [](ListItems& l) { l.ListCurrent(2); }, true },
        { "Sort", [](ListItems& l) { l.Sort(); }, true },
        { "Sort descending", [](ListItems& l) { l.Sort(false); }, true },
        { "Sorted", [](ListItems& l) { l.Sorted(true); }, true },
        { "ReverseStringArray", [](ListItems& l) { l.ReverseStringArray(); }, true },
        { "RestoreCurrent", [](ListItems& l) { l.RestoreCurrent(0); }, true },
        { "Selected", [](ListItems& l) { l.Selected(1, true); }, false },
        { "ClearOrSelect", [](ListItems& l) { l.ClearOrSelect(0, 2, true); }, false },
        { "ListIndex", [](ListItems& l) { l.ListIndex(2); }, false },
        { "the same ListCurrent", [](ListItems& l) { l.ListCurrent(1); }, false },
        { "scrolling", [](ListItems& l) { l.setVisibleRange(1, 2); }, false },
        { "indexes of the keyboard",
            [](ListItems& l) {
                l.focusIndex(2);
                l.cursorIndex(2);
                l.anchorIndex(0);
            },
            false },
        { "RedrawFlag", [](ListItems& l) { l.RedrawFlag(false); }, false },
        { "ImageIndex", [](ListItems& l) { l.ImageIndex(0, 3); }, false },
        { "invalid indexes",
            [](ListItems& l) {
                // Index 3 is past the three items, so neither call changes anything.
                l.RemoveItem(3);
                l.ListData(-1, "x");
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh with current 1 set before revision is read, so "the same
        // ListCurrent" is a true no-op.
        ListItems list = listOf({ "c", "a", "b" });
        list.ListCurrent(1);
        const std::uint64_t before = list.revision();
        const std::string fileBefore = playlistText(list);
        c.operation(list);
        // File text and revision are held to the same expectation, so revision changes exactly
        // when the file would.
        EXPECT_EQ(playlistText(list) != fileBefore, c.edits);
        EXPECT_EQ(list.revision() != before, c.edits);
    }
}
