#pragma once

#include "Variant.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace omx {

// One line of the impulse console's input.
struct SkipLine { };
struct WaitLine {
    int milliseconds;
};
struct ImpulseLine {
    int32_t code;
    Variant wParam;
    Variant lParam1;
    Variant lParam2;
};
struct BadLine {
    std::string reason;
};
using ConsoleLine = std::variant<SkipLine, WaitLine, ImpulseLine, BadLine>;

// Reads "<code> <wParam> <lParam1> <lParam2>", "wait <ms>", a blank line or a
// "#" comment. The code is a number or an impulse name; each value a literal.
ConsoleLine parseConsoleLine(std::string_view line);

// Literals: 42, -1, 0.5, True, False, "text" (with \" \\ \n \r \t \xHH),
// [0.0, 0.5], Null, Missing, Empty. Reads one literal from the front of text
// and drops it from text; on failure gives the reason in error.
std::optional<Variant> parseLiteral(std::string_view& text, std::string& error);

// A value in the same syntax; objects print as Object, or Nothing when empty.
std::string formatLiteral(const Variant& value);

}  // namespace omx
