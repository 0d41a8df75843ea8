/*
 * Keeps one open ListEdit that the list records into, and closes it onto the undo stack when a
 * step ends or before an undo. Closed edits are replayed with recording switched off. Steps nest
 * by a depth counter: only the outermost begin and end close the open edit. Every replay is
 * followed by openStep, which points the list back at a fresh open edit.
 */
#include "ListHistory.h"

#include "ListItems.h"

#include <utility>

namespace omx {

ListHistory::ListHistory(ListItems& items)
    : m_items(items)
{
}

ListHistory::~ListHistory()
{
    // Otherwise the list would keep a pointer into this object's open edit.
    if (m_recording)
        m_items.recordInto(nullptr);
}

void ListHistory::startRecording()
{
    m_recording = true;
    forget();
}

void ListHistory::forget()
{
    m_undo.clear();
    m_redo.clear();
    openStep();
    stateChanged();
}

void ListHistory::openStep()
{
    m_open = ListEdit(m_items.ListCurrent());
    if (m_recording)
        m_items.recordInto(&m_open);
}

void ListHistory::closeOpenStep()
{
    if (m_open.empty())
        return;
    m_open.close(m_items.ListCurrent());
    m_undo.push_back(std::move(m_open));
    // Past 100 steps, the oldest one is dropped.
    if (m_undo.size() > kDepth)
        m_undo.pop_front();
    m_redo.clear();
    openStep();
}

void ListHistory::beginStep()
{
    if (m_stepDepth++ > 0)
        return;
    // closeOpenStep reopens only when something was recorded; this second openStep captures the
    // current index as this step begins.
    closeOpenStep();
    openStep();
    stateChanged();
}

void ListHistory::endStep()
{
    // An endStep with no step open is ignored.
    if (m_stepDepth == 0 || --m_stepDepth > 0)
        return;
    closeOpenStep();
    stateChanged();
}

void ListHistory::replacedUnloaded(ListEdit::Loader load)
{
    if (m_recording && m_stepDepth > 0)
        m_open.removedUnloaded(m_items.ListCount(), std::move(load));
}

bool ListHistory::canUndo() const
{
    return m_recording && m_stepDepth == 0 && (!m_undo.empty() || !m_open.empty());
}

bool ListHistory::canRedo() const
{
    return m_recording && m_stepDepth == 0 && m_open.empty() && !m_redo.empty();
}

void ListHistory::undo()
{
    if (!canUndo())
        return;
    // Changes recorded outside any step are closed first, so they are undone as a step of their
    // own.
    closeOpenStep();
    ListEdit edit = std::move(m_undo.back());
    m_undo.pop_back();
    replay(edit, false);
    m_redo.push_back(std::move(edit));
    stateChanged();
}

void ListHistory::redo()
{
    if (!canRedo())
        return;
    ListEdit edit = std::move(m_redo.back());
    m_redo.pop_back();
    replay(edit, true);
    m_undo.push_back(std::move(edit));
    stateChanged();
}

void ListHistory::replay(ListEdit& edit, bool forward)
{
    // The replay itself is no change to record; the list is drawn once, and
    // that drawing tells its watchers (the saver) that it changed.
    m_items.recordInto(nullptr);
    m_items.RedrawFlag(false);
    if (forward)
        edit.apply(m_items);
    else
        edit.revert(m_items);
    m_items.RedrawFlag(true);
    openStep();
}

std::size_t ListHistory::heldItems() const
{
    std::size_t held = m_open.heldItems();
    for (const ListEdit& edit : m_undo)
        held += edit.heldItems();
    for (const ListEdit& edit : m_redo)
        held += edit.heldItems();
    return held;
}

void ListHistory::stateChanged() const
{
    if (m_stateHook)
        m_stateHook();
}

}  // namespace omx
