/*
 * Keeps one change as parts, each an insertion or a removal of runs, and replays them through the
 * list's putRuns and takeRuns. Revert walks the parts from last to first and apply from first to
 * last, so each part meets the list as it stood when that part was recorded.
 */
#include "ListEdit.h"

#include <utility>

namespace omx {

void ListEdit::inserted(std::int32_t at)
{
    // Items added one after another at the end, or further on, join the
    // last part: a folder of 500 files is one run.
    if (!m_parts.empty() && m_parts.back().inserts) {
        ListItems::Run& last = m_parts.back().runs.back();
        // Run places are list positions after the insertion: a run at 10 of 3 items covers 10 to
        // 12, so an insert at 13 makes it 4 long.
        if (at == last.at + last.count) {
            ++last.count;
            return;
        }
        // An insert past the run leaves the earlier places unchanged; one before or inside them
        // would shift them, so it opens a new part.
        if (at > last.at + last.count) {
            m_parts.back().runs.push_back({ at, 1, {} });
            return;
        }
    }
    Part part;
    part.inserts = true;
    part.runs.push_back({ at, 1, {} });
    m_parts.push_back(std::move(part));
}

void ListEdit::removed(std::vector<ListItems::Run> runs)
{
    Part part;
    part.runs = std::move(runs);
    m_parts.push_back(std::move(part));
}

void ListEdit::removedUnloaded(std::int32_t at, Loader load)
{
    Part part;
    // The count stays 0 until the first revert, when putRuns sets it from the loaded items.
    part.runs.push_back({ at, 0, {} });
    part.load = std::move(load);
    m_parts.push_back(std::move(part));
}

std::size_t ListEdit::heldItems() const
{
    std::size_t held = 0;
    for (const Part& part : m_parts)
        for (const ListItems::Run& run : part.runs)
            held += run.items.size();
    return held;
}

void ListEdit::revert(ListItems& items)
{
    const bool currentUntouched = items.ListCurrent() == m_currentAfter;
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) {
        if (part->inserts) {
            items.takeRuns(part->runs);
            continue;
        }
        if (part->load) {
            Unloaded unloaded = part->load();
            part->load = nullptr;
            part->runs.front().items = std::move(unloaded.items);
            m_currentBefore = unloaded.current;
        }
        items.putRuns(part->runs);
    }
    if (currentUntouched)
        items.ListCurrent(m_currentBefore);
}

void ListEdit::apply(ListItems& items)
{
    const bool currentUntouched = items.ListCurrent() == m_currentBefore;
    for (Part& part : m_parts) {
        if (part.inserts)
            items.putRuns(part.runs);
        else
            items.takeRuns(part.runs);
    }
    if (currentUntouched)
        items.ListCurrent(m_currentAfter);
}

}  // namespace omx
