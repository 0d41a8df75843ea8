#include "InstanceLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using omx::InstanceLock;

namespace {

// Each lock opens the file anew, so two locks of one process exclude each
// other just as two processes do.
bool anotherProcessCouldAcquire(const char* name)
{
    InstanceLock other(name);
    return other.acquire();
}

}  // namespace

TEST(InstanceLock, OnlyOneProcessHoldsItUntilReleased)
{
    InstanceLock lock("Ombrix_Mutex");
    ASSERT_TRUE(lock.acquire());
    EXPECT_FALSE(anotherProcessCouldAcquire("Ombrix_Mutex"));
    EXPECT_TRUE(anotherProcessCouldAcquire("Other_Name"));
    lock.release();
    EXPECT_TRUE(anotherProcessCouldAcquire("Ombrix_Mutex"));
}

TEST(InstanceLock, IsFreedWhenItsProcessDies)
{
    const pid_t holder = ::fork();
    if (holder == 0) {
        InstanceLock lock("Ombrix_Mutex");
        lock.acquire();
        ::pause();
        ::_exit(0);
    }
    // Wait until the holder has the lock, then kill it without any clean-up.
    for (int i = 0; i < 200 && anotherProcessCouldAcquire("Ombrix_Mutex"); ++i)
        ::usleep(10000);
    ASSERT_FALSE(anotherProcessCouldAcquire("Ombrix_Mutex"));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(anotherProcessCouldAcquire("Ombrix_Mutex"));
}
