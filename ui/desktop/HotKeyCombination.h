#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace omx {

// A system-wide key as the settings file writes it: modifiers and one key
// joined by "+", as in "Ctrl+Alt+PgDown" or "Super+F9".
struct HotKeyCombination {
    // 1 Alt, 2 Ctrl, 4 Shift, 8 the logo key.
    std::int32_t modifiers = 0;
    // A letter or digit as its upper-case character, F1 = 112 ... F24 = 135,
    // PgUp 33, PgDown 34, End 35, Home 36, Left 37, Up 38, Right 39,
    // Down 40, Insert 45, Del 46, Space 32.
    std::int32_t key = 0;
    bool operator==(const HotKeyCombination&) const = default;
};

// Reads "Ctrl+Alt+PgDown": the names in any letter case, blanks around them
// ignored; nothing for a text that does not name exactly one key.
std::optional<HotKeyCombination> parseHotKeyCombination(const QString& text);

// "Ctrl+Alt+PgDown", as parseHotKeyCombination reads it back.
QString hotKeyCombinationText(const HotKeyCombination& combination);

}  // namespace omx
