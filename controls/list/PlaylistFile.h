#pragma once

#include "ListItems.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace omx {

// The playlist file is UTF-8 text without a byte order mark, every line
// ended by CR LF:
//   OMX v1.1
//   the item count
//   the current index (-1 for none)
//   then per item its text line and its data line.
// Numbers carry a sign position and a trailing space: " 12 ", "-1 ".

inline constexpr std::string_view playlistHeader = "OMX v1.1";

// " 12 " for 12, "-1 " for -1.
std::string playlistNumber(std::int32_t value);

// A number line: an optional sign and decimal digits with spaces around;
// empty when the line is not a number that fits 32 bits.
std::optional<std::int32_t> parsePlaylistNumber(std::string_view line);

// The file's bytes for the whole list. A line break inside a text or a data
// string (CR LF, CR or LF) becomes one space, since the format cannot hold it.
std::string playlistText(const ListItems& list);
// The same for a copy of a list's items and its current index. The copy
// shares the strings with the list, so it is cheap to take on one thread
// and turn into text on another.
std::string playlistText(const std::vector<ListItems::Item>& items, std::int32_t current);

// Appends the items of playlist text to the list with AddItem, so a sorted
// list takes them in sorted position, and then sets the current index as
// stored. Lines end at CR LF, CR or LF. False when the header is not exactly
// the header line, a number line is not a number (the list is unchanged
// then), or the text ends before the count of item pairs (the complete pairs
// read so far stay, the current index is not set). The items keep pointing
// into the text rather than copying their strings out of it.
bool appendPlaylistText(ListItems& list, std::string text);

}  // namespace omx
