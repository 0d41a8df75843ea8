/*
 * Loads the codec library once, on a thread started by the constructor. The thread waits up to the
 * head start for get() or the destructor, then loads unless shutdown came first with no request,
 * stores the layer and sets m_done. get() marks the layer wanted, wakes the thread and blocks
 * until m_done. All flags live under m_mutex and are signalled through the one condition variable.
 */
#include "CodecLayerLoader.h"

#include "AudioLog.h"
#include "Library.h"

#include <string>

namespace omx::audio {

namespace {

// Returns null after logging why when the library or its entry point is missing, so a failed load
// yields null from get().
CodecLayer* load(const std::filesystem::path& file)
{
    std::string error;
    auto library = Library::load(file, &error);
    if (!library) {
        qCWarning(audioLog, "The codecs cannot be loaded from %s: %s", file.c_str(), error.c_str());
        return nullptr;
    }
    const auto entry = library->function<decltype(OmxCodecLayer)>(kCodecLayerEntryPoint);
    if (entry == nullptr) {
        qCWarning(audioLog, "%s has no entry point %s", file.c_str(), kCodecLayerEntryPoint);
        return nullptr;
    }
    // Sources, sinks and tempo processors of the layer may live until the
    // process ends.
    library->keepLoaded();
    return entry();
}

}  // namespace

CodecLayerLoader::CodecLayerLoader(std::filesystem::path file)
    : m_thread([this, file = std::move(file)] { run(file); })
{
}

CodecLayerLoader::~CodecLayerLoader()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CodecLayerLoader::run(const std::filesystem::path& file)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, kHeadStart, [this] { return m_wanted || m_stopping; });
    // A player that ends within its head start never needed the codecs.
    if (!m_stopping || m_wanted) {
        // The load runs without the lock, so get() can still mark its wish and wait. A destructor
        // arriving now sets m_stopping and then waits in join() for the load to end.
        lock.unlock();
        CodecLayer* layer = load(file);
        lock.lock();
        m_layer = layer;
    }
    // Set whether or not anything was loaded, so get() never blocks forever; when the load was
    // skipped it returns null.
    m_done = true;
    m_changed.notify_all();
}

CodecLayer* CodecLayerLoader::get()
{
    std::unique_lock lock(m_mutex);
    m_wanted = true;
    m_changed.notify_all();
    // After the first load has ended, this returns at once with the same layer, or null.
    m_changed.wait(lock, [this] { return m_done; });
    return m_layer;
}

}  // namespace omx::audio
