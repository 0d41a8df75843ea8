#pragma once

#include "ListItems.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace omx {

// One change of a list's items, as a list records it (ListItems::recordInto):
// the stretches it put in and took out, in order, and the current index
// before and after. It can be reverted and applied again any number of
// times, by moving items between the list and the edit, never by copying
// them: while the change is applied the edit holds the items it removed,
// while it is reverted those it added. So an edit costs what it changed:
// clearing 100,000 items holds those 100,000, once, and an added folder
// holds nothing but its place while its files are in the list.
class ListEdit {
public:
    // Items that were never read into the list, read when they are needed:
    // the playlist a start replaced before loading it.
    struct Unloaded {
        std::vector<ListItems::Item> items;
        std::int32_t current = -1;
    };
    using Loader = std::function<Unloaded()>;

    explicit ListEdit(std::int32_t currentBefore = -1)
        : m_currentBefore(currentBefore)
    {
    }

    // Recording, as the list makes its changes.
    void inserted(std::int32_t at);
    void removed(std::vector<ListItems::Run> runs);
    // The list before this edit was the one `load` reads, never loaded: the
    // edit began on an empty list that stood in for it, and took it out at
    // `at` (after what the edit put in so far).
    void removedUnloaded(std::int32_t at, Loader load);
    // The edit is complete; the current index it leaves.
    void close(std::int32_t currentAfter) { m_currentAfter = currentAfter; }

    bool empty() const { return m_parts.empty(); }
    // Items held here, out of the list.
    std::size_t heldItems() const;

    // Back to the list before the edit, and on to the list after it. The
    // current index goes back to what it was, unless something (playback)
    // moved it since: then it follows its item, or becomes -1 when its item
    // leaves the list.
    void revert(ListItems& items);
    void apply(ListItems& items);

private:
    struct Part {
        bool inserts = false;
        std::vector<ListItems::Run> runs;
        Loader load;  // until an unloaded removal is first reverted
    };

    std::vector<Part> m_parts;
    std::int32_t m_currentBefore;
    std::int32_t m_currentAfter = -1;
};

}  // namespace omx
