/*
 * Compares strings folding only A to Z; strings of different lengths never match, and all other
 * bytes must be equal.
 */
#include "Names.h"

#include <algorithm>

namespace omx {

namespace {
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

}  // namespace omx
