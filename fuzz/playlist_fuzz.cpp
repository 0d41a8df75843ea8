// A playlist file, which may be damaged, truncated or not a playlist at all.
#include "ListItems.h"
#include "PlaylistFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Half the inputs go into a sorted list, which inserts by binary search.
    omx::ListItems first(size % 2 == 1);
    first.AddItem("already there", "/music/a.mp3");
    omx::appendPlaylistText(first, std::string(text));

    // No line can come out longer than the input, and every item costs at
    // least two line ends, so a huge count never turns into many items.
    if (static_cast<std::size_t>(first.ListCount() - 1) * 2 > size)
        std::abort();
    for (std::int32_t i = 1; i < first.ListCount(); ++i)
        if (first.Sorted() && omx::compareOrdinal(first.List(i - 1), first.List(i)) > 0)
            std::abort();

    // Whatever was read writes back into text that reads the same.
    const std::string written = omx::playlistText(first);
    omx::ListItems second;
    if (!omx::appendPlaylistText(second, written))
        std::abort();
    if (second.ListCurrent() != first.ListCurrent() || second.ListCount() != first.ListCount())
        std::abort();
    for (std::int32_t i = 0; i < first.ListCount(); ++i)
        if (second.List(i) != first.List(i) || second.ListData(i) != first.ListData(i))
            std::abort();
    if (omx::playlistText(second) != written)
        std::abort();

    first.Sort(size % 3 != 0);
    first.ReverseStringArray();
    return 0;
}
