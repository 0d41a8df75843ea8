#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace omx {

// Case rules for names, ProgIDs, extensions and settings keys: ASCII letters
// only, whatever the locale, so "ı" or "İ" in a Turkish locale never match
// "i". Other bytes of UTF-8 texts stay as they are.
constexpr char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string lowerAscii(std::string text)
{
    std::ranges::transform(text, text.begin(), [](char c) { return lowerAscii(c); });
    return text;
}

inline std::string upperAscii(std::string text)
{
    std::ranges::transform(text, text.begin(), [](char c) { return upperAscii(c); });
    return text;
}

constexpr bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

constexpr bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace omx
