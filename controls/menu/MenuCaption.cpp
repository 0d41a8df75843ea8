/*
 * Splits a menu caption into its shown text, a header flag and a shortcut, and turns the shortcut
 * text, part by part, into modifier bits and a virtual-key code.
 */
#include "MenuCaption.h"

#include <QStringList>

#include <array>
#include <utility>

namespace omx {

namespace {

// Names of the keys that are not written as their character; compared with
// their letter case.
constexpr std::array<std::pair<const char*, std::int16_t>, 16> namedKeys { {
    { "Home", 36 },
    { "End", 35 },
    { "Left Arrow", 37 },
    { "Right Arrow", 39 },
    { "Up Arrow", 38 },
    { "Down Arrow", 40 },
    { "Break", 12 },
    { "Page Up", 33 },
    { "Page Down", 34 },
    { "Del", 46 },
    { "Insert", 45 },
    { "Esc", 27 },
    { "Tab", 9 },
    { "Enter", 13 },
    { "Add", 107 },
    { "Subtract", 109 },
} };

// Reads one "+"-separated part into the shortcut; a part it does not know
// changes nothing.
void readShortcutPart(const QString& part, MenuCaption& result)
{
    if (part.size() == 1) {
        // A single character is the key itself, upper-cased, so "Ctrl+c" gives the same key as
        // "Ctrl+C".
        result.shortcutKey = static_cast<std::int16_t>(part.at(0).toUpper().unicode());
        return;
    }
    if (part == u"Ctrl") {
        result.shortcutModifiers |= 2;
        return;
    }
    if (part == u"Alt") {
        result.shortcutModifiers |= 4;
        return;
    }
    if (part == u"Shift") {
        result.shortcutModifiers |= 1;
        return;
    }
    for (const auto& [name, key] : namedKeys) {
        if (part == QLatin1String(name)) {
            result.shortcutKey = key;
            return;
        }
    }
    // Function keys: F1 is 112, F12 is 123.
    bool isNumber = false;
    // Only "F" followed by a number from 1 to 24 counts: "F25" or "Fx" leaves the key as it was.
    const int number = part.startsWith(u'F') ? part.mid(1).toInt(&isNumber) : 0;
    if (isNumber && number >= 1 && number <= 24)
        result.shortcutKey = static_cast<std::int16_t>(111 + number);
}

}  // namespace

MenuCaption parseMenuCaption(const QString& sCaption)
{
    MenuCaption result;
    // A lone dash is kept as the caption, so the item reads as a separator, and it is not made a
    // header.
    if (sCaption == u"-") {
        result.caption = sCaption;
        return result;
    }
    QString text = sCaption;
    if (text.startsWith(u'-')) {
        result.header = true;
        text.remove(0, 1);
    }
    // Only the first "#" splits: "A#B#C" shows "A" with the shortcut text "B#C".
    const qsizetype hash = text.indexOf(u'#');
    if (hash < 0) {
        result.caption = text;
        return result;
    }
    result.caption = text.left(hash);
    result.shortcutText = text.mid(hash + 1);
    // Later parts overwrite the key, so "A+B" ends with B, while modifiers add up.
    for (const QString& part : result.shortcutText.split(u'+'))
        readShortcutPart(part, result);
    return result;
}

}  // namespace omx
