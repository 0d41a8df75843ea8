// Loudness tags as a file carries them: one NAME=value per line.
#include "ReplayGain.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto tag = [text](std::string_view name) -> std::optional<std::string_view> {
        for (std::string_view rest = text; !rest.empty();) {
            const size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == '=')
                return line.substr(name.size() + 1);
        }
        return std::nullopt;
    };
    const omx::audio::ReplayGain gain = omx::audio::replayGainOf(tag);
    // Whatever the tags say, a factor that a sample can be multiplied by:
    // finite, positive, and no more than the 60 dB a tag may ask for.
    for (const auto mode :
        { omx::audio::ReplayGainMode::Off, omx::audio::ReplayGainMode::Track, omx::audio::ReplayGainMode::Album }) {
        const float factor = omx::audio::gainFactorOf(gain, mode);
        if (!std::isfinite(factor) || factor <= 0 || factor > 1001)
            std::abort();
    }
    return 0;
}
