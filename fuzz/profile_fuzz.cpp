// Profile ("ini") text, which the user may have edited by hand.
#include "Profile.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static constexpr std::array<std::string_view, 4> sections = { "Memory", "memory", "Other", "A b" };
    static constexpr std::array<std::string_view, 4> keys = { "Skin", "SKIN", "LastDir", "k" };
    const std::string_view section = sections[size % sections.size()];
    const std::string_view key = keys[(size / sections.size()) % keys.size()];
    // The value comes from the input's last line, so it may hold blanks,
    // quotes and long UTF-8 runs.
    const std::size_t lastBreak = text.find_last_of(std::string_view("\r\n\0", 3));
    const std::string_view value = lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1);

    const auto before = omx::findProfileValue(text, "Other", "Other");
    const auto written = omx::setProfileValue(text, section, key, value);
    if (!written)
        std::abort();
    // The key reads back as written, in any case of its names; and a write
    // touches nothing else that can be read.
    if (omx::findProfileValue(*written, section, key) != std::string(value))
        std::abort();
    if (omx::findProfileValue(*written, "Other", "Other") != before)
        std::abort();
    if (omx::setProfileValue(*written, section, key, value) != *written)
        std::abort();
    if (omx::profileResult(value).size() > omx::maxProfileValueLength * 4)
        std::abort();
    return 0;
}
