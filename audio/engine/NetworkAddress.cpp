#include "NetworkAddress.h"

#include "Names.h"

namespace omx::audio {

bool isNetworkAddress(std::string_view address)
{
    for (const std::string_view scheme : { "http://", "https://", "ftp://" }) {
        if (address.size() >= scheme.size() && equalsIgnoringCase(address.substr(0, scheme.size()), scheme))
            return true;
    }
    return false;
}

}  // namespace omx::audio
