#pragma once

#include <concepts>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

namespace omx {

// Work that start-up hands to a thread of its own, so that it overlaps with
// whatever the main thread does meanwhile, and whose result is fetched once
// it is needed. The thread starts at construction; get() (wait() for void)
// waits the first time and afterwards returns the kept result. The thread is
// always joined, at the latest by the destructor, so whatever the work uses
// may be destroyed after the task. Waiting is for one thread at a time.
//
// The work answers failure with an empty result: an exception it throws ends
// the work and leaves the value-initialized result, as the thread has no one
// to hand it to.
template <class T> class StartupTask {
public:
    template <std::invocable Work>
    explicit StartupTask(Work&& work)
        : m_state(std::make_unique<State>())
        , m_thread([state = m_state.get(), work = std::forward<Work>(work)]() mutable { state->run(work); })
    {
    }
    StartupTask(const StartupTask&) = delete;
    StartupTask& operator=(const StartupTask&) = delete;
    // A moved-from task may only be assigned to or destroyed.
    StartupTask(StartupTask&&) noexcept = default;
    StartupTask& operator=(StartupTask&& other) noexcept
    {
        // Our own thread is joined before the state it writes goes.
        m_thread = std::move(other.m_thread);
        m_state = std::move(other.m_state);
        return *this;
    }
    // m_thread is declared last, so it is joined before m_state goes.
    ~StartupTask() = default;

    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    std::add_lvalue_reference_t<T> get() requires(!std::is_void_v<T>)
    {
        wait();
        return m_state->result;
    }

private:
    struct Nothing { };
    struct State {
        std::conditional_t<std::is_void_v<T>, Nothing, T> result {};

        template <class Work> void run(Work& work) noexcept
        {
            try {
                if constexpr (std::is_void_v<T>)
                    work();
                else
                    result = work();
            } catch (...) {
                // The result stays empty.
            }
        }
    };

    std::unique_ptr<State> m_state;
    std::jthread m_thread;
};

}  // namespace omx
