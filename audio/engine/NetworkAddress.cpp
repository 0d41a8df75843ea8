/*
 * Matches the address's start against three schemes, ignoring case; any match means a network
 * stream.
 */
#include "NetworkAddress.h"

#include "AsciiCase.h"

namespace omx::audio {

bool isNetworkAddress(std::string_view address)
{
    for (const std::string_view scheme : { "http://", "https://", "ftp://" }) {
        if (startsWithIgnoringCase(address, scheme))
            return true;
    }
    return false;
}

}  // namespace omx::audio
