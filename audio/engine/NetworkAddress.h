#pragma once

#include <string_view>

namespace omx::audio {

// Whether an address names a stream on the network that FFmpeg fetches:
// "http://", "https://" or "ftp://" at its start, in any case of letters
// ("HTTP://host/a.mp3" is one). Anything else is a path on this machine.
bool isNetworkAddress(std::string_view address);

}  // namespace omx::audio
