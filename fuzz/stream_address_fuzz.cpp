// A stream address as typed into the "Add streams" box or given on the
// command line.
#include "playback/StreamAddress.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const omx::StreamAddress stream = omx::checkStreamAddress(text);
    // Either an address to add, in one of the three schemes, or a reason.
    if (stream.address.isEmpty() == stream.refusal.isEmpty())
        std::abort();
    if (!stream.address.isEmpty()
        && !(stream.address.startsWith(u"http://") || stream.address.startsWith(u"https://")
            || stream.address.startsWith(u"ftp://")))
        std::abort();
    if (!stream.address.isEmpty() && !omx::looksLikeAddress(text.trimmed()))
        std::abort();
    return 0;
}
