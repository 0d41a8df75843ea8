#pragma once

#include <QString>

#include <cstdint>

namespace omx {

// An error the hot-key object raises to its owner: a number, the text the
// Error Center would show, and where it came from.
struct HotKeyError {
    std::uint32_t number = 0;
    QString description;
    QString source;
    // The X server refused the combination because another program holds
    // it (not for want of an X server or of such a key).
    bool heldByAnotherProgram = false;
    bool operator==(const HotKeyError&) const = default;
};

}  // namespace omx
