#include "StartupTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

using omx::StartupTask;

namespace {

// Holds the work back until the test lets it go, so that "not finished yet"
// is a state the test controls rather than a race it hopes to win.
class Gate {
public:
    void pass() const { m_open.wait(false); }
    void open()
    {
        m_open = true;
        m_open.notify_all();
    }

private:
    std::atomic<bool> m_open = false;
};

}  // namespace

TEST(StartupTask, WaitsOnceAndKeepsTheResult)
{
    Gate gate;
    std::atomic<int> runs = 0;
    StartupTask<std::string> task([&] {
        gate.pass();
        ++runs;
        return std::string("fonts");
    });
    gate.open();
    std::string& first = task.get();
    EXPECT_EQ(first, "fonts");
    first += " ready";
    EXPECT_EQ(&task.get(), &first);
    EXPECT_EQ(task.get(), "fonts ready");
    EXPECT_EQ(runs, 1);
}

TEST(StartupTask, JoinsOnDestructionWhenNobodyAsked)
{
    bool finished = false;
    {
        const StartupTask<void> task([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
}

TEST(StartupTask, AFailedTaskLeavesAnEmptyResult)
{
    StartupTask<std::string> failing([]() -> std::string { throw std::runtime_error("no plug-ins"); });
    EXPECT_EQ(failing.get(), "");
    StartupTask<void> failingVoid([] { throw std::runtime_error("no fonts"); });
    failingVoid.wait();
}

// The work keeps running while its task is moved, and its result arrives at
// the new owner; a task assigned over is joined first, so what it wrote is
// there when the assignment returns.
TEST(StartupTask, MovesWhileTheWorkRuns)
{
    Gate gate;
    StartupTask<int> running([&] {
        gate.pass();
        return 2;
    });
    std::optional<StartupTask<int>> moved(std::move(running));

    bool replacedFinished = false;
    StartupTask<int> target([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        replacedFinished = true;
        return 1;
    });
    target = std::move(*moved);
    EXPECT_TRUE(replacedFinished);
    moved.reset();
    gate.open();
    EXPECT_EQ(target.get(), 2);
}
