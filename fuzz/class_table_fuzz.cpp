// The class registry file, which any program of the user may have written.
#include "ClassRegistry.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = omx::parseClassTable(text);
    // What we write must read back as the same entries.
    if (omx::parseClassTable(omx::formatClassTable(entries)) != entries)
        std::abort();
    return 0;
}
