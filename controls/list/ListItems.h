#pragma once

#include "ItemText.h"

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace omx {

class ListEdit;

// Orders UTF-8 strings as their UTF-16 forms compare code unit by code unit
// (so characters above U+FFFF sort before U+E000...U+FFFF), a proper prefix
// first. Bytes that are not well-formed UTF-8 each count as one unit after
// every character, so the order stays total for any byte string and the
// sorts below cannot run past their ends on file junk. Negative, zero or
// positive like strcmp.
int compareOrdinal(std::string_view a, std::string_view b);

// The item store of the list control: items, selection, the indexes the
// owner reads and writes, searching and sorting. It has no window; the
// drawing layer listens through setRepaintHook. Texts are UTF-8.
class ListItems {
public:
    struct Item {
        ItemText text;
        ItemText data;
        bool selected = false;
        std::int32_t imageIndex = -1;
        // Drawn in the list's dimmed colour (an item that would not play).
        bool dimmed = false;
    };

    // A stretch of neighbouring items: `count` items from position `at`, and
    // the items themselves while they are out of the list.
    struct Run {
        std::int32_t at = 0;
        std::int32_t count = 0;
        std::vector<Item> items;
    };

    // What the drawing layer is asked to do after an item operation.
    enum class Repaint {
        List,  // redraw the items (the item operations' repaint)
        ClearedSurface,  // fill the surface with the background after Clear
        HighlightCurrent  // scroll so that ListCurrent stands mid-view
    };
    using RepaintHook = std::function<void(Repaint)>;

    explicit ListItems(bool sorted = false);

    // The place where a drawing layer is told that the items or the indexes
    // changed; nothing is drawn without one.
    void setRepaintHook(RepaintHook hook) { m_repaint = std::move(hook); }

    // Item store.
    void AddItem(ItemText ItemToAdd, ItemText ItemDataToAdd = {}, std::int32_t Index = -1);
    // Room for that many more items, so a long load does not move the items
    // again and again as the list grows.
    void reserveItems(std::size_t more) { m_items.reserve(m_items.size() + more); }
    void RemoveItem(std::int32_t Index);
    // Removes every item the test picks (by its index in the list as it is
    // before the call) in one pass, with RemoveItem's index upkeep: a
    // thousand items out of a long list cost one move of the rest, not a
    // thousand.
    void removeItemsWhere(const std::function<bool(std::int32_t)>& remove);
    void Clear();
    std::string_view List(std::int32_t Index) const;
    std::string_view ListData(std::int32_t Index) const;
    void ListData(std::int32_t Index, ItemText NewValue);
    std::int32_t ListCount() const { return static_cast<std::int32_t>(m_items.size()); }
    std::int32_t newIndex() const { return m_newIndex; }
    void newIndex(std::int32_t value) { m_newIndex = value; }
    // Throws std::out_of_range when ListIndex names no item.
    std::string_view Text() const;
    std::int32_t FindDataIndex(std::string_view sStringToMatch, bool CaseSensitive = false) const;

    // Selection and indexes.
    bool Selected(std::int32_t Index) const;
    void Selected(std::int32_t Index, bool value);
    std::int32_t SelCount() const { return m_selCount; }
    void ClearOrSelect(std::int32_t StartIdx = -1, std::int32_t EndIdx = -1, bool SelectFlag = false);
    std::int32_t ListIndex() const { return m_listIndex; }
    void ListIndex(std::int32_t value);
    std::int32_t ListCurrent() const { return m_listCurrent; }
    void ListCurrent(std::int32_t value);
    std::int32_t focusIndex() const { return m_focusIndex; }
    void focusIndex(std::int32_t value) { m_focusIndex = value; }
    std::int32_t cursorIndex() const { return m_cursorIndex; }
    void cursorIndex(std::int32_t value) { m_cursorIndex = value; }
    std::int32_t anchorIndex() const { return m_anchorIndex; }
    void anchorIndex(std::int32_t value) { m_anchorIndex = value; }
    bool RedrawFlag() const { return m_redraw; }
    void RedrawFlag(bool value);

    // The displayed range, owned by the drawing layer; the item operations
    // adjust it where they must.
    std::int32_t firstVisibleIndex() const { return m_firstVisible; }
    std::int32_t lastVisibleIndex() const { return m_lastVisible; }
    void setVisibleRange(std::int32_t first, std::int32_t last);
    void setVisibleRowCount(std::int32_t rows) { m_visibleRows = rows; }
    bool thumbHeightStale() const { return m_thumbStale; }
    void thumbHeightRecomputed() { m_thumbStale = false; }

    // Sorting.
    void Sort(bool SortAscending = true);
    bool Sorted() const { return m_sorted; }
    void Sorted(bool value);
    // What a created control's stored "Sorted" sets: the flag itself and the
    // sorted-once flag, without sorting.
    void restoreSorted(bool value) { m_sorted = m_sortedOnce = value; }
    void ReverseStringArray();

    // Images.
    void AddImage(QImage ImageStd) { m_images.push_back(std::move(ImageStd)); }
    void RemoveImages() { m_images.clear(); }
    const std::vector<QImage>& images() const { return m_images; }
    // Both throw std::out_of_range when Index names no item.
    std::int32_t ImageIndex(std::int32_t Index) const;
    void ImageIndex(std::int32_t Index, std::int32_t New_ImageIndex);

    // Whether an item is drawn dimmed; false for an index that names none.
    bool Dimmed(std::int32_t Index) const;
    void Dimmed(std::int32_t Index, bool value);

    const std::vector<Item>& items() const { return m_items; }

    // From now on every AddItem, RemoveItem, removeItemsWhere and Clear is
    // also written into the edit (removed items move there); null stops it.
    // Sorting and rewriting data are not recorded.
    void recordInto(ListEdit* edit) { m_journal = edit; }
    // Moves the items of each run out of the list into the run, as one
    // removal with RemoveItem's index upkeep; the runs ascend, apart, by
    // their place in the list as it is. Not recorded: this is how an edit
    // replays itself.
    void takeRuns(std::vector<Run>& runs);
    // Moves each run's items into the list at the run's place, as AddItem
    // would put them one by one; the runs ascend by their place in the list
    // as it will be. The runs keep their counts and hold no items
    // afterwards. Not recorded.
    void putRuns(std::vector<Run>& runs);
    // Grows with every change the playlist file shows: items added, removed
    // or moved, a text or data string replaced, another current item, a
    // load. Selecting, scrolling and images leave it alone, so an owner that
    // keeps a copy of the list learns from one number whether it is stale.
    std::uint64_t revision() const { return m_revision; }

    // The playlist file: Serialize writes the whole list, Deserialize appends
    // the items of a file (see PlaylistFile.h for the format).
    bool Serialize(const std::filesystem::path& file) const;
    bool Deserialize(const std::filesystem::path& file);

    // What a loaded playlist file sets: ListCurrent, ListIndex, the cursor and
    // the focus index all become the stored current index, then the view is
    // asked to show it.
    void RestoreCurrent(std::int32_t current);

private:
    bool inRange(std::int32_t index) const { return index >= 0 && index < ListCount(); }
    std::int32_t sortedPosition(std::string_view text) const;
    void quickSortPass(std::int32_t lo, std::int32_t hi);
    void insertionSortPass();
    void repaint(Repaint what) const;
    void widenSelectionBounds(std::int32_t low, std::int32_t high);
    // After a bulk move: every item may be selected again.
    void resetSelectionBounds();

    std::vector<Item> m_items;
    std::vector<QImage> m_images;
    std::int32_t m_selCount = 0;
    // Every selected item lies between these two (none when high < low).
    std::int32_t m_selLow = 0;
    std::int32_t m_selHigh = -1;
    std::int32_t m_listIndex = 0;
    std::int32_t m_focusIndex = 0;
    std::int32_t m_cursorIndex = -1;
    std::int32_t m_anchorIndex = -1;
    std::int32_t m_listCurrent = -1;
    std::int32_t m_newIndex = -1;
    std::int32_t m_firstVisible = -1;
    std::int32_t m_lastVisible = -1;
    std::int32_t m_visibleRows = 0;
    bool m_sorted;
    bool m_sortedOnce;
    bool m_redraw = true;
    bool m_thumbStale = true;
    RepaintHook m_repaint;
    ListEdit* m_journal = nullptr;
    std::uint64_t m_revision = 0;
};

}  // namespace omx
