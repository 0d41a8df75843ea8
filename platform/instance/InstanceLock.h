#pragma once

#include <string>

namespace omx {

// The lock that makes the first running player the only one: an exclusive
// file lock on a file in the per-user runtime folder. The operating system
// drops it when the process ends, so a crashed instance never blocks the next.
class InstanceLock {
public:
    explicit InstanceLock(std::string name)
        : m_name(std::move(name))
    {
    }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock() { release(); }

    // True unless another process holds the lock. A lock that cannot be made
    // at all (no runtime folder) counts as held by us, so the player starts.
    bool acquire();
    void release();
    bool held() const { return m_fd >= 0; }

private:
    std::string m_name;
    int m_fd = -1;
};

}  // namespace omx
