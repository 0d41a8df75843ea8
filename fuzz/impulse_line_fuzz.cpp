// Lines typed into the impulse console.
#include "ConsoleLine.h"

#include <cstdint>
#include <string_view>

// Only an impulse line carries literals; each of its three parameters is formatted back, so a
// value the parser produced that formatting cannot handle shows up as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const omx::ConsoleLine line = omx::parseConsoleLine(text);
    if (const auto* impulse = std::get_if<omx::ImpulseLine>(&line)) {
        omx::formatLiteral(impulse->wParam);
        omx::formatLiteral(impulse->lParam1);
        omx::formatLiteral(impulse->lParam2);
    }
    return 0;
}
