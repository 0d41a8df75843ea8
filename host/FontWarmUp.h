#pragma once

#include "StartupTask.h"

namespace omx {

// Prepares the fonts on threads of their own while the cells load. The
// first text the window measures needs the font configuration (some fifty
// files and their caches, about 20 ms) and Qt's font database built from it
// (about 5 ms more); done on the main thread, both would sit in front of the
// first paint.
class FontWarmUp {
public:
    // Reads the font configuration; needs no application object.
    FontWarmUp();
    // Fills Qt's font database and the fallbacks of the application's font,
    // once the configuration is read. Call once the application object
    // exists, and keep the task no longer than it.
    [[nodiscard]] StartupTask<void> fillFontDatabase();

private:
    StartupTask<void> m_configuration;
};

}  // namespace omx
