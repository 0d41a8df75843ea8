#pragma once

#include "CodecLayer.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace omx::audio {

// Loads the codec layer's library on a thread of its own. Mapping and
// relocating FFmpeg & co. takes about 100 ms of CPU and holds the dynamic
// linker's lock; done at once, it would delay the player's window, whose
// own libraries and plug-ins load at the same time. So the thread gives the
// start-up a head start and loads only after it, or as soon as something
// needs a codec, whichever comes first.
class CodecLayerLoader {
public:
    static constexpr std::chrono::milliseconds kHeadStart { 1500 };

    explicit CodecLayerLoader(std::filesystem::path file);
    ~CodecLayerLoader();
    CodecLayerLoader(const CodecLayerLoader&) = delete;
    CodecLayerLoader& operator=(const CodecLayerLoader&) = delete;

    // Starts the load if it has not begun and waits for it: a one-off of
    // about 100 ms for the first file played within the head start, at once
    // afterwards. Null when the library cannot be loaded; the reason is
    // logged (ombrix.audio) once.
    CodecLayer* get();

private:
    void run(const std::filesystem::path& file);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_wanted = false;
    bool m_stopping = false;
    bool m_done = false;
    CodecLayer* m_layer = nullptr;
    std::thread m_thread;
};

}  // namespace omx::audio
