#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace omx::audio {

// A thread for one piece of work, as std::thread is, run by a thread that
// finished its own work before and was kept for the next. Making and ending
// a thread cost half a millisecond under the address sanitizer (mapping
// its stack and the sanitizer's own memory for it), and a channel makes
// two as it starts; taking a kept one costs a wake-up. Up to kKeptIdle
// threads wait for work; one more finishing its work ends. The work runs
// as it would on a thread of its own, from its start to its end.
class KeptThread {
public:
    static constexpr size_t kKeptIdle = 8;

    KeptThread() = default;
    explicit KeptThread(std::function<void()> work);
    // Waits for the work to end, as if joined.
    ~KeptThread();
    KeptThread(KeptThread&&) noexcept = default;
    KeptThread& operator=(KeptThread&& other) noexcept;

    // Whether there is work that has not been joined yet.
    bool joinable() const { return m_job != nullptr; }
    // Waits for the work to end.
    void join();

    struct Job;

private:
    std::shared_ptr<Job> m_job;
};

}  // namespace omx::audio
