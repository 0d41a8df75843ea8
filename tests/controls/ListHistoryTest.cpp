/*
 * Tests ListHistory, an undo and redo record bound to a ListItems. The tests compare Snapshots of
 * texts, data, selection mask, current index and SelCount. Changes count only after
 * startRecording, and each ListHistory::Step object, or each beginStep and endStep pair, groups
 * the changes made while it is open into one undoable step. The tests cover exact restores after a
 * varied command sequence, bulk removeItemsWhere and putRuns matching one-by-one edits, items held
 * by undone clears, the hundred-step cap, nesting and loose changes, how the current item follows
 * playback, and a lazily loaded replaced list.
 */
#include "ListHistory.h"
#include "ListItems.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace omx;

namespace {

// Everything an undo must bring back, and the selection's bookkeeping (the
// selected flags and SelCount both, so a count that drifts from the flags
// shows).
struct Snapshot {
    std::vector<std::string> texts;
    std::vector<std::string> data;
    std::string selection;
    std::int32_t current = -1;
    std::int32_t selCount = 0;

    // The defaulted comparison checks every field, so EXPECT_EQ on two Snapshots catches any
    // difference, including a SelCount out of step with the flags.
    bool operator==(const Snapshot&) const = default;
};

Snapshot snapshot(const ListItems& list)
{
    Snapshot shot;
    for (const auto& item : list.items()) {
        shot.texts.emplace_back(item.text);
        shot.data.emplace_back(item.data);
        // One character per item; for Recorded's list, which has items 1, 4, 5 and 9 selected,
        // this gives "0100110001".
        shot.selection += item.selected ? '1' : '0';
    }
    shot.current = list.ListCurrent();
    shot.selCount = list.SelCount();
    return shot;
}

void fill(ListItems& list, const std::string& prefix, std::int32_t count)
{
    // Items are named prefix plus index, with matching data, e.g. "item 3" with "/music/item
    // 3.mp3".
    for (std::int32_t i = 0; i < count; ++i)
        list.AddItem(prefix + std::to_string(i), "/music/" + prefix + std::to_string(i) + ".mp3");
}

// A list of ten items, some selected, the fourth current, recorded from now.
struct Recorded {
    ListItems list;
    // Declared after list, so the list exists when the history is bound to it.
    ListHistory history { list };

    Recorded()
    {
        fill(list, "item ", 10);
        for (const std::int32_t i : { 1, 4, 5, 9 })
            list.Selected(i, true);
        list.ListCurrent(3);
        // Recording starts only after the setup, so filling, selecting and setting the current
        // item are no undoable step.
        history.startRecording();
    }
};

}  // namespace

TEST(ListHistory, EveryStepUndoesAndRedoesToTheExactList)
{
    struct Command {
        const char* name;
        std::function<void(ListItems&)> run;
    };
    // In this order each of them changes the list.
    const std::vector<Command> commands = {
        { "remove selected", [](ListItems& l) { l.removeItemsWhere([&](std::int32_t i) { return l.Selected(i); }); } },
        { "add a folder", [](ListItems& l) { fill(l, "added ", 5); } },
        { "remove items one by one",
            [](ListItems& l) {
                l.RemoveItem(7);
                l.RemoveItem(2);
                l.RemoveItem(2);
            } },
        { "insert at places",
            [](ListItems& l) {
                l.AddItem("first", "/first", 0);
                l.AddItem("third", "/third", 2);
                l.AddItem("again first", "/again", 0);
            } },
        { "remove every third", [](ListItems& l) { l.removeItemsWhere([](std::int32_t i) { return i % 3 == 0; }); } },
        { "replace and play the first",
            [](ListItems& l) {
                const std::int32_t before = l.ListCount();
                fill(l, "new ", 3);
                l.removeItemsWhere([before](std::int32_t i) { return i < before; });
                l.ListCurrent(0);
            } },
        { "clear, then add",
            [](ListItems& l) {
                l.Clear();
                fill(l, "after clear ", 2);
            } },
        { "clear all", [](ListItems& l) { l.Clear(); } },
    };
    Recorded r;
    std::vector<Snapshot> before;
    for (const Command& command : commands) {
        before.push_back(snapshot(r.list));
        // The Step ends when the loop body ends, so each command becomes exactly one step, and the
        // before snapshot is taken just ahead of it.
        ListHistory::Step step(r.history);
        command.run(r.list);
    }
    const Snapshot last = snapshot(r.list);
    // after[k] is the state right after command k: the next command's before snapshot, or last for
    // the final command.
    std::vector<Snapshot> after(before.begin() + 1, before.end());
    after.push_back(last);

    // k-- > 0 runs k from the last command down to 0 without wrapping the unsigned index, undoing
    // the newest step first.
    for (std::size_t k = commands.size(); k-- > 0;) {
        SCOPED_TRACE(commands[k].name);
        ASSERT_TRUE(r.history.canUndo());
        r.history.undo();
        EXPECT_EQ(snapshot(r.list), before[k]);
    }
    EXPECT_FALSE(r.history.canUndo());
    for (std::size_t k = 0; k < commands.size(); ++k) {
        SCOPED_TRACE(commands[k].name);
        ASSERT_TRUE(r.history.canRedo());
        r.history.redo();
        EXPECT_EQ(snapshot(r.list), after[k]);
    }
    EXPECT_FALSE(r.history.canRedo());
    EXPECT_EQ(snapshot(r.list), last);
}

TEST(ListHistory, BulkMovesKeepTheIndexesOfOneByOneChanges)
{
    // A fixed seed keeps all 200 rounds reproducible.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // count ranges over 0 … 11, so the empty list is included.
        const auto count = static_cast<std::int32_t>(random() % 12);
        std::vector<bool> picked(static_cast<std::size_t>(count));
        for (auto&& p : picked)
            p = random() % 3 == 0;
        const auto setUp = [&](ListItems& list) {
            fill(list, "i", count);
            for (std::int32_t i = 0; i < count; ++i)
                list.Selected(i, random() % 2 == 0);
            list.ListIndex(count > 0 ? static_cast<std::int32_t>(random() % count) : 0);
            list.cursorIndex(count > 0 ? static_cast<std::int32_t>(random() % count) : -1);
            // The current item ranges over -1 … count-1, including none.
            list.ListCurrent(static_cast<std::int32_t>(random() % (count + 1)) - 1);
        };
        ListItems bulk;
        ListItems oneByOne;
        // Both set-ups draw from random, so reseeding with the same value before each one makes
        // the two lists identical.
        const auto seed = random();
        random.seed(seed);
        setUp(bulk);
        random.seed(seed);
        setUp(oneByOne);
        bulk.removeItemsWhere([&](std::int32_t i) { return picked[static_cast<std::size_t>(i)]; });
        // Removing from the highest index down keeps the indexes still to be removed valid.
        for (std::int32_t i = count - 1; i >= 0; --i) {
            if (picked[static_cast<std::size_t>(i)])
                oneByOne.RemoveItem(i);
        }
        EXPECT_EQ(snapshot(bulk), snapshot(oneByOne));
        EXPECT_EQ(bulk.ListIndex(), oneByOne.ListIndex());
        EXPECT_EQ(bulk.focusIndex(), oneByOne.focusIndex());
        EXPECT_EQ(bulk.cursorIndex(), oneByOne.cursorIndex());
        // And back in, unselected as AddItem puts them, at their places.
        std::vector<ListItems::Run> runs;
        // Each insertion position is an index in the list as it has grown by the earlier
        // insertions, and the loop bound grows with it; the runs carry the same positions, so
        // putRuns must place each run with the earlier runs already in.
        for (std::int32_t i = 0; i <= oneByOne.ListCount(); i += 2) {
            runs.push_back({ i, 1, {} });
            // Matches what AddItem makes: empty data and not selected.
            runs.back().items.push_back({ "back " + std::to_string(i), "", false, -1 });
            oneByOne.AddItem("back " + std::to_string(i), "", i);
        }
        bulk.putRuns(runs);
        EXPECT_EQ(snapshot(bulk), snapshot(oneByOne));
        EXPECT_EQ(bulk.ListIndex(), oneByOne.ListIndex());
        EXPECT_EQ(bulk.focusIndex(), oneByOne.focusIndex());
        EXPECT_EQ(bulk.cursorIndex(), oneByOne.cursorIndex());
    }
}

TEST(ListHistory, ClearingALongListHoldsItsItemsOnceHoweverOftenUndone)
{
    ListItems list;
    // The titles are long enough to live on the heap, so holding the 100000 items more than once
    // would cost real memory.
    fill(list, "a long enough title to live on the heap ", 100000);
    list.ListCurrent(4242);
    ListHistory history(list);
    history.startRecording();
    const Snapshot full = snapshot(list);
    for (int round = 0; round < 10; ++round) {
        {
            ListHistory::Step step(history);
            list.Clear();
        }
        EXPECT_EQ(list.ListCount(), 0);
        // After the clear the history holds the removed items once; after undo they are back in
        // the list and the history holds none. The count is the same in every round, so repeated
        // undos do not pile up copies.
        EXPECT_EQ(history.heldItems(), 100000u);
        history.undo();
        EXPECT_EQ(history.heldItems(), 0u);
    }
    EXPECT_EQ(snapshot(list), full);
    // Redo clears again, and the history holds the items once more.
    history.redo();
    EXPECT_EQ(history.heldItems(), 100000u);
}

TEST(ListHistory, KeepsTheLastHundredStepsAndANewStepDropsTheRedos)
{
    Recorded r;
    for (int step = 0; step < 120; ++step) {
        ListHistory::Step scope(r.history);
        r.list.AddItem("step " + std::to_string(step));
    }
    int undone = 0;
    for (; r.history.canUndo(); ++undone)
        r.history.undo();
    // Only the newest 100 of the 120 steps can be undone, leaving the 10 original items plus the
    // first 20 added.
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(r.list.ListCount(), 10 + 20);
    // After three redos, the new step drops the 97 redos still left.
    for (int redone = 0; redone < 3; ++redone)
        r.history.redo();
    {
        ListHistory::Step scope(r.history);
        r.list.RemoveItem(0);
    }
    EXPECT_FALSE(r.history.canRedo());
    // A step that changed nothing is no step, and keeps what can be redone.
    r.history.undo();
    {
        // An empty step is not recorded, so the redo from the undo just above survives.
        ListHistory::Step nothing(r.history);
    }
    EXPECT_TRUE(r.history.canRedo());
}

TEST(ListHistory, StepsGroupChangesAndNothingIsUndoneMidStep)
{
    Recorded r;
    const Snapshot start = snapshot(r.list);
    std::vector<bool> states;
    // The hook records canUndo each time it is called; the expected states show no undoable step
    // reported until the outer step ends.
    r.history.setStateHook([&] { states.push_back(r.history.canUndo()); });
    // An explicit begin and end pair; the scoped inner Step nests inside it and joins the outer
    // step.
    r.history.beginStep();
    r.list.AddItem("outer");
    {
        ListHistory::Step inner(r.history);
        r.list.RemoveItem(0);
    }
    // While a step is open nothing can be undone: undo is expected to do nothing, leaving 10 + 1 −
    // 1 = 10 items.
    EXPECT_FALSE(r.history.canUndo());
    r.history.undo();
    EXPECT_EQ(r.list.ListCount(), 10);
    r.history.endStep();
    EXPECT_EQ(states, (std::vector<bool> { false, true }));
    // A change outside any step is undone on its own.
    const Snapshot grouped = snapshot(r.list);
    // A change outside any step becomes its own step.
    r.list.AddItem("loose");
    r.history.undo();
    EXPECT_EQ(snapshot(r.list), grouped);
    // The second undo takes back the whole grouped step, the add and the removal together.
    r.history.undo();
    EXPECT_EQ(snapshot(r.list), start);
    // Forgotten steps cannot be undone; unrecorded changes make none.
    r.history.forget();
    EXPECT_FALSE(r.history.canUndo());
    ListItems quiet;
    // startRecording is never called here, so the Step below records nothing.
    ListHistory unrecorded(quiet);
    {
        ListHistory::Step step(unrecorded);
        quiet.Clear();
        fill(quiet, "x", 3);
    }
    EXPECT_FALSE(unrecorded.canUndo());
}

TEST(ListHistory, TheCurrentItemStaysWithItsItemWhenPlaybackMovedIt)
{
    Recorded r;
    {
        ListHistory::Step step(r.history);
        // Removing items 0 and 1 moves the current item from index 3 to 1.
        r.list.removeItemsWhere([](std::int32_t i) { return i < 2; });
    }
    ASSERT_EQ(r.list.ListCurrent(), 1);
    // Index 5 of the shortened list holds "item 7", since two items before it were removed.
    r.list.ListCurrent(5);  // playback went on to "item 7"
    r.history.undo();
    // The undo puts the two items back, and current follows its item to "item 7" rather than
    // returning to the recorded index 3.
    EXPECT_EQ(r.list.List(r.list.ListCurrent()), "item 7");
    {
        ListHistory::Step step(r.history);
        // After the undo the list has 10 items, so "added 0" lands at index 10.
        fill(r.list, "added ", 2);
    }
    r.list.ListCurrent(10);  // "added 0" plays
    r.history.undo();
    // Undoing the add removes the item that plays, so nothing is current.
    EXPECT_EQ(r.list.ListCurrent(), -1);
}

TEST(ListHistory, AReplacedListNeverLoadedIsReadOnlyWhenUndone)
{
    ListItems list;
    ListHistory history(list);
    history.startRecording();
    int loads = 0;
    {
        ListHistory::Step step(history);
        fill(list, "given ", 2);
        // The loader supplies the list that was replaced; it is not run when the step ends, only
        // when an undo needs that list.
        history.replacedUnloaded([&loads] {
            ++loads;
            ListEdit::Unloaded stored;
            for (const char* name : { "stored a", "stored b", "stored c" })
                stored.items.push_back({ name, std::string("/") + name, false, -1 });
            stored.current = 2;
            return stored;
        });
        // Setting the current item inside the step makes it part of the replaced state that redo
        // restores.
        list.ListCurrent(0);
    }
    const Snapshot replaced = snapshot(list);
    EXPECT_EQ(loads, 0);
    history.undo();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(snapshot(list).texts, (std::vector<std::string> { "stored a", "stored b", "stored c" }));
    EXPECT_EQ(list.ListCurrent(), 2);
    history.redo();
    EXPECT_EQ(snapshot(list), replaced);
    history.undo();
    // The second undo does not run the loader again, yet still brings back the three stored items.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(list.ListCount(), 3);
}
