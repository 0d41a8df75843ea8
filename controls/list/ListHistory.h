#pragma once

#include "ListEdit.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace omx {

class ListItems;

// The undo and redo history of a list's items. Once recording, every change
// of the items is written into the open step; a step is what one user
// command changed, however many items and however long it took (a folder
// added file by file over many event-loop turns is one step). Changes made
// outside any step become a step of their own when the next one begins.
// The last kDepth steps can be undone; a new step drops what could be redone.
class ListHistory {
public:
    static constexpr std::size_t kDepth = 100;

    // Opens a step for its lifetime; steps opened inside it join it.
    class Step {
    public:
        explicit Step(ListHistory& history)
            : m_history(history)
        {
            m_history.beginStep();
        }
        ~Step() { m_history.endStep(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        ListHistory& m_history;
    };

    explicit ListHistory(ListItems& items);
    ~ListHistory();
    ListHistory(const ListHistory&) = delete;
    ListHistory& operator=(const ListHistory&) = delete;

    // Records the list's changes from now on; until then steps record
    // nothing and nothing can be undone.
    void startRecording();
    // What happened so far can no longer be undone or redone: the list as it
    // is now is where the history starts.
    void forget();

    // For what a Step cannot scope, such as work spread over event-loop turns.
    void beginStep();
    void endStep();
    // Inside a step that began on an empty list standing in for one never
    // loaded: undoing the step brings back what `load` reads then.
    void replacedUnloaded(ListEdit::Loader load);

    // Neither while a step is open.
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();

    // Items the history holds, out of the list.
    std::size_t heldItems() const;

    // Called whenever canUndo or canRedo may have changed.
    void setStateHook(std::function<void()> hook) { m_stateHook = std::move(hook); }

private:
    void closeOpenStep();
    void openStep();
    void replay(ListEdit& edit, bool forward);
    void stateChanged() const;

    ListItems& m_items;
    bool m_recording = false;
    int m_stepDepth = 0;
    ListEdit m_open;
    std::deque<ListEdit> m_undo;
    std::vector<ListEdit> m_redo;
    std::function<void()> m_stateHook;
};

}  // namespace omx
