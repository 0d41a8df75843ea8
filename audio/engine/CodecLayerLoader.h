#pragma once

#include "CodecLayer.h"

#include <filesystem>
#include <future>

namespace omx::audio {

// Loads the codec layer's library on a thread of its own from the moment it
// is made. Mapping and relocating FFmpeg & co. takes about 100 ms, which the
// player spends building its window instead of waiting for it.
class CodecLayerLoader {
public:
    explicit CodecLayerLoader(std::filesystem::path file);
    // Waits for the load, a one-off of about 100 ms when called right after
    // the loader was made, then answers at once. Null when the library
    // cannot be loaded; the reason is logged (ombrix.audio) once.
    CodecLayer* get() const;

private:
    std::shared_future<CodecLayer*> m_layer;
};

}  // namespace omx::audio
