// A hot key's combination as written in the settings file.
#include "desktop/HotKeyCombination.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto combination = omx::parseHotKeyCombination(text);
    if (!combination)
        return 0;
    // A combination read has a key, and its text reads back as itself.
    if (combination->key == 0 || (combination->modifiers & ~15) != 0)
        std::abort();
    if (omx::parseHotKeyCombination(omx::hotKeyCombinationText(*combination)) != combination)
        std::abort();
    return 0;
}
