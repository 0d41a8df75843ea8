// The item store's bulk moves: many items out of or into the list in one
// pass, with the index upkeep RemoveItem and AddItem would have done item by
// item.
#include "ListEdit.h"
#include "ListItems.h"

#include <algorithm>
#include <utility>

namespace omx {

namespace {

// How many items of the runs stand at or before `index` (inclusive), or
// strictly before it.
std::int32_t countUpTo(const std::vector<ListItems::Run>& runs, std::int32_t index, bool inclusive)
{
    std::int32_t count = 0;
    for (const ListItems::Run& run : runs) {
        const std::int32_t end = inclusive ? index + 1 : index;
        if (run.at >= end)
            break;
        count += std::min(run.count, end - run.at);
    }
    return count;
}

bool inAnyRun(const std::vector<ListItems::Run>& runs, std::int32_t index)
{
    return std::any_of(runs.begin(), runs.end(),
        [index](const ListItems::Run& run) { return index >= run.at && index < run.at + run.count; });
}

}  // namespace

void ListItems::removeItemsWhere(const std::function<bool(std::int32_t)>& remove)
{
    std::vector<Run> runs;
    for (std::int32_t index = 0; index < ListCount(); ++index) {
        if (!remove(index))
            continue;
        if (!runs.empty() && runs.back().at + runs.back().count == index)
            ++runs.back().count;
        else
            runs.push_back({ index, 1, {} });
    }
    if (runs.empty())
        return;
    takeRuns(runs);
    if (m_journal != nullptr)
        m_journal->removed(std::move(runs));
}

void ListItems::resetSelectionBounds()
{
    m_selLow = 0;
    m_selHigh = m_selCount > 0 ? ListCount() - 1 : -1;
}

void ListItems::takeRuns(std::vector<Run>& runs)
{
    if (runs.empty() || runs.back().at + runs.back().count > ListCount())
        return;
    ++m_revision;
    // RemoveItem from the last item down: an index above 0 drops by the
    // removed items at or before it, never below 0; the current item is
    // gone when it was removed.
    for (std::int32_t* index : { &m_listIndex, &m_focusIndex, &m_cursorIndex }) {
        if (*index > 0)
            *index = std::max(0, *index - countUpTo(runs, *index, true));
    }
    if (inAnyRun(runs, m_listCurrent))
        m_listCurrent = -1;
    else if (m_listCurrent > 0)
        m_listCurrent -= countUpTo(runs, m_listCurrent, false);

    if (runs.size() == 1 && runs.front().at == 0 && runs.front().count == ListCount()) {
        // The whole list: its vector moves as it is.
        runs.front().items = std::move(m_items);
        m_items = {};
    } else {
        std::size_t write = static_cast<std::size_t>(runs.front().at);
        std::size_t read = write;
        for (Run& run : runs) {
            while (read < static_cast<std::size_t>(run.at))
                m_items[write++] = std::move(m_items[read++]);
            run.items.clear();
            run.items.reserve(static_cast<std::size_t>(run.count));
            for (std::int32_t k = 0; k < run.count; ++k)
                run.items.push_back(std::move(m_items[read++]));
        }
        while (read < m_items.size())
            m_items[write++] = std::move(m_items[read++]);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(write), m_items.end());
    }
    for (const Run& run : runs)
        m_selCount -= static_cast<std::int32_t>(
            std::count_if(run.items.begin(), run.items.end(), [](const Item& item) { return item.selected; }));
    resetSelectionBounds();

    const std::int32_t count = ListCount();
    if (m_lastVisible > count - 1)
        setVisibleRange(count > 0 ? std::max(0, count - m_visibleRows) : -1, count - 1);
    m_newIndex = -1;
    m_thumbStale = true;
    if (m_redraw)
        repaint(Repaint::List);
}

void ListItems::putRuns(std::vector<Run>& runs)
{
    std::size_t total = 0;
    for (Run& run : runs) {
        run.count = static_cast<std::int32_t>(run.items.size());
        total += run.items.size();
    }
    const std::size_t oldSize = m_items.size();
    const std::size_t newSize = oldSize + total;
    if (total == 0 || static_cast<std::size_t>(runs.back().at + runs.back().count) > newSize)
        return;
    ++m_revision;
    // AddItem's upkeep, one run at a time: an index at or after a run's place
    // moves up by the run's length.
    const bool shiftSelection = m_listIndex > 0 || m_selCount != 0;
    for (const Run& run : runs) {
        if (shiftSelection) {
            for (std::int32_t* index : { &m_listIndex, &m_focusIndex, &m_cursorIndex })
                if (*index >= run.at)
                    *index += run.count;
        }
        if (m_listCurrent >= 0 && m_listCurrent >= run.at)
            m_listCurrent += run.count;
        m_selCount += static_cast<std::int32_t>(
            std::count_if(run.items.begin(), run.items.end(), [](const Item& item) { return item.selected; }));
    }

    if (oldSize == 0 && runs.size() == 1) {
        m_items = std::move(runs.front().items);
        runs.front().items = {};
    } else {
        // From the back, so that every item moves once: an old item only
        // ever moves to a later place.
        m_items.resize(newSize);
        std::size_t write = newSize;
        std::size_t read = oldSize;
        for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
            const auto end = static_cast<std::size_t>(run->at + run->count);
            while (write > end)
                m_items[--write] = std::move(m_items[--read]);
            for (auto item = run->items.rbegin(); item != run->items.rend(); ++item)
                m_items[--write] = std::move(*item);
            // The edit holds nothing while its items are in the list.
            run->items = {};
        }
    }
    resetSelectionBounds();

    if (m_firstVisible == -1)
        m_firstVisible = 0;
    m_newIndex = runs.back().at + runs.back().count - 1;
    m_thumbStale = true;
    if (m_redraw)
        repaint(Repaint::List);
}

}  // namespace omx
