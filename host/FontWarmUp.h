#pragma once

#include <thread>

namespace omx {

// Reads the font configuration on a thread of its own while the cells load.
// The first text the window draws needs it, and reading it (some fifty
// configuration files and their caches) takes about 20 ms that would
// otherwise sit in front of the first paint. Ends with its thread.
class FontWarmUp {
public:
    FontWarmUp();

private:
    std::jthread m_thread;
};

}  // namespace omx
