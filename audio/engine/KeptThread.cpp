#include "KeptThread.h"

#include <condition_variable>
#include <dlfcn.h>
#include <mutex>
#include <thread>
#include <vector>

namespace omx::audio {

struct KeptThread::Job {
    std::function<void()> work;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
};

namespace {

// The threads waiting for work, each handed its next piece of its own.
class Pool {
public:
    void run(std::shared_ptr<KeptThread::Job> job)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_idle.empty()) {
                Idle* idle = m_idle.back();
                m_idle.pop_back();
                idle->job = std::move(job);
                idle->handed.notify_one();
                return;
            }
        }
        // None waits: a thread of its own, as one piece may wait for another.
        std::thread([this, job = std::move(job)]() mutable { serve(std::move(job)); }).detach();
    }

private:
    struct Idle {
        std::condition_variable handed;
        std::shared_ptr<KeptThread::Job> job;
    };

    void serve(std::shared_ptr<KeptThread::Job> job)
    {
        Idle idle;
        while (job) {
            job->work();
            job->work = nullptr;
            std::unique_lock lock(m_mutex);
            // Waiting before the work is told done, so that work started
            // after a join finds this thread.
            const bool kept = m_idle.size() < KeptThread::kKeptIdle;
            if (kept)
                m_idle.push_back(&idle);
            {
                const std::lock_guard jobLock(job->mutex);
                job->done = true;
            }
            job->ended.notify_all();
            job.reset();
            if (!kept)
                return;
            idle.handed.wait(lock, [&idle] { return idle.job != nullptr; });
            job = std::move(idle.job);
        }
    }

    std::mutex m_mutex;
    std::vector<Idle*> m_idle;
};

// Kept threads wait in this library's code until the program ends, so the
// library must stay loaded that long, even once whoever loaded it unloads it.
void keepThisLibraryLoaded()
{
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&keepThisLibraryLoaded), &info) != 0 && info.dli_fname != nullptr)
        ::dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

Pool& pool()
{
    // Never destroyed: kept threads still wait on it as the program ends.
    static Pool* const kept = [] {
        keepThisLibraryLoaded();
        return new Pool;
    }();
    return *kept;
}

}  // namespace

KeptThread::KeptThread(std::function<void()> work)
    : m_job(std::make_shared<Job>())
{
    m_job->work = std::move(work);
    pool().run(m_job);
}

KeptThread::~KeptThread()
{
    if (joinable())
        join();
}

KeptThread& KeptThread::operator=(KeptThread&& other) noexcept
{
    if (joinable())
        join();
    m_job = std::move(other.m_job);
    return *this;
}

void KeptThread::join()
{
    std::unique_lock lock(m_job->mutex);
    m_job->ended.wait(lock, [this] { return m_job->done; });
    lock.unlock();
    m_job.reset();
}

}  // namespace omx::audio
