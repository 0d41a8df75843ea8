/*
 * Stores list items in one vector, together with the indexes that point into it (list, focus,
 * cursor, current), the selection count and bounds, and the visible range. It keeps all of these
 * in step through adds, removals, selection and sorting. Adds, removals, sorts and data changes
 * bump m_revision. While redraw is on, changes ask the repaint hook to draw. When a journal is
 * attached, AddItem, RemoveItem and Clear report what they changed to it. Texts compare byte-wise
 * decoded from UTF-8 but in UTF-16 order.
 */
#include "ListItems.h"

#include "ListEdit.h"
#include "Utf8.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace omx {

namespace {

// The next unit of a UTF-8 string as a key that sorts like UTF-16: below
// U+D800 as is, characters above U+FFFF (surrogate pairs) next, then
// U+E000...U+FFFF, then stray bytes one by one.
std::uint32_t nextKey(std::string_view s, std::size_t& pos)
{
    const auto code = decodeUtf8(s, pos);
    // A byte that does not decode is keyed on its own, after every character, and skipped here.
    if (!code)
        return 0x120000u + static_cast<unsigned char>(s[pos++]);
    // Example: U+1F600 keys 0x1CE00 and U+FF01 keys 0x11FF01, so the emoji sorts first, just as
    // its UTF-16 lead unit 0xD83D comes before 0xFF01.
    if (*code < 0xD800)
        return *code;
    if (*code >= 0x10000)
        return 0xD800 + (*code - 0x10000);
    return *code + 0x110000;
}

// (lo + hi) / 2 rounded to the nearest integer, halves to the even neighbour.
std::int32_t middleToEven(std::int32_t lo, std::int32_t hi)
{
    const std::int64_t sum = std::int64_t(lo) + hi;
    const std::int64_t down = sum / 2;
    // Example: 0 and 3 sum to 3; down is 1, which is odd, so the result is 2. For 0 and 5, down is
    // 2, which is even, so the result stays 2.
    if (sum % 2 == 0 || down % 2 == 0)
        return static_cast<std::int32_t>(down);
    return static_cast<std::int32_t>(down + 1);
}

QString lowerCase(std::string_view s)
{
    // Lowering follows the system locale, so the same strings can match differently under
    // different language settings.
    return QLocale::system().toLower(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
}

}  // namespace

int compareOrdinal(std::string_view a, std::string_view b)
{
    const auto [ma, mb] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    // One string is a prefix of the other, and the shorter sorts first.
    if (ma == a.end() || mb == b.end())
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // Every byte that is not a continuation byte starts a unit, and no unit
    // is longer than four bytes, so decoding from the last such byte of the
    // shared part runs in step in both strings.
    const std::size_t differ = static_cast<std::size_t>(ma - a.begin());
    // Example: "é" (C3 A9) against "è" (C3 A8) differ at byte 1. The byte before is C3, not a
    // continuation byte, so both decode from 0 and U+E9 is compared with U+E8.
    std::size_t pos = differ;
    for (std::size_t back = 1; back <= 3 && back <= differ; ++back) {
        if (!isUtf8Continuation(static_cast<unsigned char>(a[differ - back]))) {
            pos = differ - back;
            break;
        }
    }
    std::size_t pa = pos;
    std::size_t pb = pos;
    while (pa < a.size() && pb < b.size()) {
        const std::uint32_t ka = nextKey(a, pa);
        const std::uint32_t kb = nextKey(b, pb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    // All keys matched up to here; the string with units left sorts after the other.
    if (pa < a.size())
        return 1;
    return pb < b.size() ? -1 : 0;
}

// A list created sorted starts empty and therefore in order, so a later Sorted(true) does not sort
// it again.
ListItems::ListItems(bool sorted)
    : m_sorted(sorted)
    , m_sortedOnce(sorted)
{
}

void ListItems::repaint(Repaint what) const
{
    if (m_repaint)
        m_repaint(what);
}

std::int32_t ListItems::sortedPosition(std::string_view text) const
{
    // Returns the index of an item with the same text, or the place the text would go. For a, c, e
    // and "d": mid 1 (c) moves lo to 2, mid 2 (e) moves hi to 1, and the result is 2.
    std::int32_t lo = 0;
    std::int32_t hi = ListCount() - 1;
    while (lo <= hi) {
        const std::int32_t mid = middleToEven(lo, hi);
        const int order = compareOrdinal(m_items[mid].text, text);
        if (order == 0)
            return mid;
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return lo;
}

void ListItems::AddItem(ItemText ItemToAdd, ItemText ItemDataToAdd, std::int32_t Index)
{
    const std::int32_t oldCount = ListCount();
    std::int32_t p;
    // -1 picks the sorted place or the end; any other index is clamped, so 99 on a 3-item list
    // appends at 3.
    if (Index == -1)
        p = m_sorted ? sortedPosition(ItemToAdd) : oldCount;
    else
        p = std::clamp(Index, 0, oldCount);
    m_thumbStale = true;
    ++m_revision;
    m_items.insert(m_items.begin() + p, Item { std::move(ItemToAdd), std::move(ItemDataToAdd), false, -1 });
    m_newIndex = p;
    if (m_journal != nullptr)
        m_journal->inserted(p);
    // The selection bounds move with the items they enclose; an insert at the low bound pushes
    // that bound up too.
    if (p <= m_selLow)
        ++m_selLow;
    if (p <= m_selHigh)
        ++m_selHigh;

    const std::int32_t n = m_newIndex;
    // List, focus and cursor follow their items only while ListIndex is above 0 or something is
    // selected; the current index follows whenever it names an item.
    if (m_listIndex > 0 || m_selCount != 0) {
        for (std::int32_t* index : { &m_listIndex, &m_focusIndex, &m_cursorIndex })
            if (*index >= n)
                ++*index;
    }
    if (m_listCurrent >= 0 && m_listCurrent >= n)
        ++m_listCurrent;
    // The first item added makes the visible range start at the top.
    if (m_firstVisible == -1)
        m_firstVisible = 0;
    if (m_redraw)
        repaint(Repaint::List);
}

void ListItems::RemoveItem(std::int32_t Index)
{
    if (!inRange(Index))
        return;
    m_thumbStale = true;
    ++m_revision;
    if (m_items[Index].selected)
        --m_selCount;
    if (m_journal != nullptr) {
        // The item itself moves into the journal before the erase, so no copy is made.
        std::vector<Run> removed(1);
        removed.front() = { Index, 1, {} };
        removed.front().items.push_back(std::move(m_items[Index]));
        m_journal->removed(std::move(removed));
    }
    m_items.erase(m_items.begin() + Index);
    // The bounds shrink toward the removed place; a removal inside them narrows the high bound
    // only.
    if (Index < m_selLow)
        --m_selLow;
    if (Index <= m_selHigh)
        --m_selHigh;

    const std::int32_t i = Index;
    // Indexes after the removed item move down by one; an index at 0 stays at 0, and the current
    // index becomes -1 when its own item goes.
    if (m_listIndex > 0 && m_listIndex >= i)
        --m_listIndex;
    if (m_listCurrent == i)
        m_listCurrent = -1;
    else if (m_listCurrent >= 0 && m_listCurrent > i)
        --m_listCurrent;
    for (std::int32_t* index : { &m_cursorIndex, &m_focusIndex })
        if (*index > 0 && *index >= i)
            --*index;
    m_newIndex = -1;
    if (m_redraw)
        repaint(Repaint::List);
}

void ListItems::Clear()
{
    if (m_journal != nullptr && !m_items.empty()) {
        // The whole vector moves: clearing a long list copies no item.
        std::vector<Run> removed(1);
        removed.front() = { 0, ListCount(), std::move(m_items) };
        m_journal->removed(std::move(removed));
    }
    // The moved-from vector is valid but unspecified; clear leaves it empty in every case.
    m_items.clear();
    ++m_revision;
    m_selCount = 0;
    m_selLow = 0;
    m_selHigh = -1;
    m_cursorIndex = -1;
    m_focusIndex = 0;
    m_listIndex = 0;
    m_newIndex = -1;
    m_firstVisible = -1;
    m_lastVisible = -1;
    m_thumbStale = true;
    // Clearing turns redraw back on and repaints even when redraw was off.
    m_redraw = true;
    repaint(Repaint::ClearedSurface);
}

std::string_view ListItems::List(std::int32_t Index) const
{
    // An out-of-range index reads as empty text rather than failing.
    return inRange(Index) ? std::string_view(m_items[Index].text) : std::string_view();
}

std::string_view ListItems::ListData(std::int32_t Index) const
{
    return inRange(Index) ? std::string_view(m_items[Index].data) : std::string_view();
}

void ListItems::ListData(std::int32_t Index, ItemText NewValue)
{
    if (!inRange(Index))
        return;
    m_items[Index].data = std::move(NewValue);
    ++m_revision;
}

std::string_view ListItems::Text() const
{
    // Unlike List, an out-of-range ListIndex throws.
    if (!inRange(m_listIndex))
        throw std::out_of_range("ListIndex names no item");
    return m_items[m_listIndex].text;
}

std::int32_t ListItems::FindDataIndex(std::string_view sStringToMatch, bool CaseSensitive) const
{
    // The searched string is lowered once; each item's data is lowered as it is compared, and the
    // two are compared as UTF-16.
    const QString wanted = CaseSensitive ? QString() : lowerCase(sStringToMatch);
    // Negative, zero or positive as the item's data sorts against the string.
    const auto order = [&](std::int32_t index) {
        const std::string_view data = m_items[index].data;
        if (CaseSensitive)
            return compareOrdinal(data, sStringToMatch);
        return QString::compare(lowerCase(data), wanted, Qt::CaseSensitive);
    };
    // An unsorted list is scanned from the front, and a sorted one is searched by halving; both
    // return -1 when nothing matches.
    if (!m_sorted) {
        for (std::int32_t index = 0; index < ListCount(); ++index)
            if (order(index) == 0)
                return index;
        return -1;
    }
    std::int32_t lo = 0;
    std::int32_t hi = ListCount() - 1;
    while (lo <= hi) {
        const std::int32_t mid = static_cast<std::int32_t>((std::int64_t(lo) + hi) / 2);
        const int result = order(mid);
        if (result == 0)
            return mid;
        if (result < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

bool ListItems::Selected(std::int32_t Index) const
{
    return inRange(Index) && m_items[Index].selected;
}

void ListItems::Selected(std::int32_t Index, bool value)
{
    if (!inRange(Index))
        return;
    bool& flag = m_items[Index].selected;
    // Either value moves the cursor here. The count changes only when the flag flips. Unselecting
    // leaves the bounds wide, since they only mark where selected items can be.
    m_cursorIndex = Index;
    if (flag != value)
        m_selCount += value ? 1 : -1;
    flag = value;
    if (value)
        widenSelectionBounds(Index, Index);
    if (m_redraw)
        repaint(Repaint::List);
}

void ListItems::ClearOrSelect(std::int32_t StartIdx, std::int32_t EndIdx, bool SelectFlag)
{
    // A negative bound paired with a positive one does nothing: (3, -2) is ignored, (5, 2) is
    // swapped to 2 to 5, and (-1, -1) becomes the whole list.
    if (std::int64_t(StartIdx) * EndIdx < 0)
        return;
    if (StartIdx >= 0 && EndIdx >= 0 && EndIdx < StartIdx)
        std::swap(StartIdx, EndIdx);
    const std::int32_t count = ListCount();
    EndIdx = std::min(EndIdx, count - 1);
    if (StartIdx == -1 && EndIdx == -1) {
        StartIdx = 0;
        EndIdx = count - 1;
    }
    if (count == 0 || (!SelectFlag && m_selCount <= 0))
        return;
    // Other pairs of negative bounds would name items before the first one;
    // only the part of a range inside the list is touched.
    StartIdx = std::max(StartIdx, 0);
    // Clearing needs to look only where selected items can be: after paging
    // through a long list that is one item, not the whole list.
    const std::int32_t from = SelectFlag ? StartIdx : std::max(StartIdx, m_selLow);
    // When clearing, the loop stays inside the selection bounds; when selecting, it covers the
    // whole requested range.
    const std::int32_t to = SelectFlag ? EndIdx : std::min(EndIdx, m_selHigh);
    std::int32_t changed = 0;
    for (std::int32_t index = from; index <= to; ++index) {
        if (m_items[index].selected != SelectFlag)
            ++changed;
        m_items[index].selected = SelectFlag;
    }
    // When the last selected item is cleared, the bounds become empty, with high below low.
    m_selCount += SelectFlag ? changed : -changed;
    if (SelectFlag)
        widenSelectionBounds(StartIdx, EndIdx);
    else if (m_selCount == 0)
        m_selHigh = m_selLow - 1;
    // This repaints even while redraw is off.
    repaint(Repaint::List);
}

void ListItems::widenSelectionBounds(std::int32_t low, std::int32_t high)
{
    if (low > high)
        return;
    // Empty bounds are replaced rather than widened, so a leftover low of 0 cannot stretch them to
    // the top.
    if (m_selHigh < m_selLow) {
        m_selLow = low;
        m_selHigh = high;
    } else {
        m_selLow = std::min(m_selLow, low);
        m_selHigh = std::max(m_selHigh, high);
    }
}

void ListItems::ListIndex(std::int32_t value)
{
    // Setting ListIndex moves the focus with it, and repaints whatever the redraw flag says.
    m_listIndex = value;
    m_focusIndex = value;
    repaint(Repaint::List);
}

void ListItems::ListCurrent(std::int32_t value)
{
    // Only a real change bumps the revision, so setting the same current index again does not mark
    // the list changed.
    if (value != m_listCurrent)
        ++m_revision;
    m_listCurrent = value;
    if (m_redraw)
        repaint(Repaint::List);
}

void ListItems::RedrawFlag(bool value)
{
    m_redraw = value;
    // Turning redraw back on draws once; ListHistory::replay depends on that single draw.
    if (value)
        repaint(Repaint::List);
}

void ListItems::setVisibleRange(std::int32_t first, std::int32_t last)
{
    m_firstVisible = first;
    m_lastVisible = last;
}

void ListItems::RestoreCurrent(std::int32_t current)
{
    // The current item, ListIndex, cursor and focus all land on one index, which is then
    // highlighted.
    ++m_revision;
    m_listCurrent = current;
    m_listIndex = current;
    m_cursorIndex = current;
    m_focusIndex = current;
    repaint(Repaint::HighlightCurrent);
}

// Sorting is this quicksort followed by an insertion pass rather than
// std::sort because the order of items with equal texts is visible: two
// files titled "Intro" with different paths end in the order these two passes
// leave them, the order playlists sorted by earlier versions have on disk.
// std::sort leaves equal items in an order of its own library's choosing, and
// std::stable_sort keeps the original order, which is a different result.
void ListItems::quickSortPass(std::int32_t lo, std::int32_t hi)
{
    const auto text = [this](std::int32_t index) { return m_items[index].text.view(); };
    const auto swapItems = [this](std::int32_t x, std::int32_t y) { std::swap(m_items[x], m_items[y]); };
    // The smaller stretch recurses and the larger one loops, so that no input
    // can nest deeper than log2 of the count.
    while (hi - lo > 4) {
        // Stretches of five items or fewer are left for insertionSortPass. Otherwise lo, mid and
        // hi are put in order and the middle one is parked at hi - 1 as the pivot.
        const std::int32_t mid = middleToEven(lo, hi);
        if (compareOrdinal(text(lo), text(mid)) > 0)
            swapItems(lo, mid);
        if (compareOrdinal(text(lo), text(hi)) > 0)
            swapItems(lo, hi);
        if (compareOrdinal(text(mid), text(hi)) > 0)
            swapItems(mid, hi);
        swapItems(mid, hi - 1);
        // The pivot view stays valid across swaps, because a swap moves the ItemText's shared
        // block pointer, not the bytes the view points into.
        const std::string_view pivot = text(hi - 1);
        std::int32_t i = lo;
        std::int32_t j = hi - 1;
        for (;;) {
            do
                ++i;
            while (i < hi - 1 && compareOrdinal(text(i), pivot) < 0);
            do
                --j;
            while (j > lo && compareOrdinal(text(j), pivot) > 0);
            if (j < i)
                break;
            swapItems(i, j);
        }
        swapItems(i, hi - 1);
        // Example: 0 to 99 split with i at 30 and j at 29 recurses on 0 to 29 and loops on 31 to
        // 99.
        if (j - lo < hi - (i + 1)) {
            quickSortPass(lo, j);
            lo = i + 1;
        } else {
            quickSortPass(i + 1, hi);
            hi = j;
        }
    }
}

void ListItems::insertionSortPass()
{
    // After the quicksort, each item lies inside a stretch of at most five, so shifts stay short.
    // The strict > stops at an equal text, so equal items keep the order the quicksort left.
    for (std::size_t k = 1; k < m_items.size(); ++k) {
        Item lifted = std::move(m_items[k]);
        std::size_t gap = k;
        while (gap > 0 && compareOrdinal(m_items[gap - 1].text, lifted.text) > 0) {
            m_items[gap] = std::move(m_items[gap - 1]);
            --gap;
        }
        m_items[gap] = std::move(lifted);
    }
}

void ListItems::Sort(bool SortAscending)
{
    quickSortPass(0, ListCount() - 1);
    insertionSortPass();
    // Descending order is the ascending result reversed, so equal texts come out reversed too.
    if (!SortAscending)
        std::reverse(m_items.begin(), m_items.end());
    ++m_revision;
    // Selection flags travel with their items, so the bounds widen to the whole list whenever
    // anything is selected.
    m_selLow = 0;
    m_selHigh = m_selCount > 0 ? ListCount() - 1 : -1;
    m_firstVisible = 0;
    // Example: 3 items with 20 visible rows show items 0 to 2.
    m_lastVisible = std::min(ListCount(), m_visibleRows) - 1;
    m_cursorIndex = -1;
    m_listIndex = 0;
    m_focusIndex = 0;
    repaint(Repaint::List);
}

void ListItems::Sorted(bool value)
{
    m_sorted = value;
    // Turning sorting off forgets that the list is in order, so turning it on again sorts. Turning
    // it on while it is already sorted does nothing.
    if (!value)
        m_sortedOnce = false;
    else if (!m_sortedOnce)
        Sort(true);
}

void ListItems::ReverseStringArray()
{
    const std::size_t count = m_items.size();
    // Only the texts swap; data, selection, image and dimming stay in place. With 5 items, 0 swaps
    // with 4, 1 swaps with 3, and 2 stays.
    for (std::size_t i = 0; i < count / 2; ++i)
        std::swap(m_items[i].text, m_items[count - 1 - i].text);
    ++m_revision;
}

std::int32_t ListItems::ImageIndex(std::int32_t Index) const
{
    if (!inRange(Index))
        throw std::out_of_range("ImageIndex names no item");
    return m_items[Index].imageIndex;
}

void ListItems::ImageIndex(std::int32_t Index, std::int32_t New_ImageIndex)
{
    if (!inRange(Index))
        throw std::out_of_range("ImageIndex names no item");
    m_items[Index].imageIndex = New_ImageIndex;
    // Only a change inside the visible range repaints.
    if (m_redraw && Index >= m_firstVisible && Index <= m_lastVisible)
        repaint(Repaint::List);
}

bool ListItems::Dimmed(std::int32_t Index) const
{
    return inRange(Index) && m_items[Index].dimmed;
}

void ListItems::Dimmed(std::int32_t Index, bool value)
{
    // Setting the value it already has is a no-op and repaints nothing.
    if (!inRange(Index) || m_items[Index].dimmed == value)
        return;
    m_items[Index].dimmed = value;
    if (m_redraw && Index >= m_firstVisible && Index <= m_lastVisible)
        repaint(Repaint::List);
}

}  // namespace omx
