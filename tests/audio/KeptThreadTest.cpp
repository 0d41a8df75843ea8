#include "KeptThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using omx::audio::KeptThread;
using namespace std::chrono_literals;

TEST(KeptThread, JoinWaitsForTheWorkAndTheNextWorkRunsOnTheThreadKept)
{
    std::atomic<bool> done = false;
    std::thread::id first;
    KeptThread thread([&] {
        std::this_thread::sleep_for(20ms);
        first = std::this_thread::get_id();
        done = true;
    });
    EXPECT_TRUE(thread.joinable());
    thread.join();
    EXPECT_TRUE(done);
    EXPECT_FALSE(thread.joinable());
    EXPECT_NE(first, std::this_thread::get_id());

    std::thread::id second;
    // Assigning joins the work before, as the destructor does.
    thread = KeptThread([&] { second = std::this_thread::get_id(); });
    thread = KeptThread([] {});
    EXPECT_EQ(second, first);
}

// Each piece of work starts at once, however many wait: one that waits for
// another started after it must not hold that one up.
TEST(KeptThread, WorkThatWaitsForLaterWorkDoesNotHoldItUp)
{
    constexpr int kCount = 2 * KeptThread::kKeptIdle + 3;
    std::atomic<int> started = 0;
    std::vector<KeptThread> threads;
    threads.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        threads.emplace_back([&] {
            ++started;
            const auto giveUp = std::chrono::steady_clock::now() + 10s;
            while (started < kCount && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(1ms);
        });
    }
    for (KeptThread& thread : threads)
        thread.join();
    EXPECT_EQ(started, kCount);
}

}  // namespace
