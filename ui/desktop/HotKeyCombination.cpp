/*
 * Converts hot-key combinations between their settings text and numbers, using two name tables.
 * Parsing splits the text at "+" and treats each part as a modifier, whose bits are ORed together,
 * or as the single key. Writing puts the modifiers in the order Ctrl, Alt, Shift, logo, then the
 * key, using each code's first name in its table, so the text it writes parses back to the same
 * combination.
 */
#include "desktop/HotKeyCombination.h"

#include <QStringList>

#include <array>

namespace omx {

namespace {

// A name as read from or written to the settings text, with its modifier bit or key code.
struct Name {
    const char* text;
    std::int32_t code;
};

// The first name of each code is the one written; the others are read too.
constexpr std::array<Name, 7> kModifiers { {
    { "Ctrl", 2 },
    { "Alt", 1 },
    { "Shift", 4 },
    { "Super", 8 },
    { "Control", 2 },
    { "Meta", 8 },
    { "Win", 8 },
} };

// textOf takes the first entry with a code, so "PageDown" reads as 34 and is written back as
// "PgDown".
constexpr std::array<Name, 18> kKeys { {
    { "PgUp", 33 },
    { "PgDown", 34 },
    { "End", 35 },
    { "Home", 36 },
    { "Left", 37 },
    { "Up", 38 },
    { "Right", 39 },
    { "Down", 40 },
    { "Insert", 45 },
    { "Del", 46 },
    { "Space", 32 },
    { "PageUp", 33 },
    { "PageDown", 34 },
    { "Page Up", 33 },
    { "Page Down", 34 },
    { "PgDn", 34 },
    { "Ins", 45 },
    { "Delete", 46 },
} };

// The whole part must match a name; letter case is ignored.
template <std::size_t N> std::optional<std::int32_t> codeOf(const QString& part, const std::array<Name, N>& names)
{
    for (const Name& name : names) {
        if (part.compare(QLatin1String(name.text), Qt::CaseInsensitive) == 0)
            return name.code;
    }
    return std::nullopt;
}

template <std::size_t N> QString textOf(std::int32_t code, const std::array<Name, N>& names)
{
    for (const Name& name : names) {
        if (name.code == code)
            return QLatin1String(name.text);
    }
    // A code that is not in the table gives empty text.
    return {};
}

std::optional<std::int32_t> keyOf(const QString& part)
{
    // One character is a key only as a letter or digit, which is stored as its upper-case code;
    // "a" gives 65, and "+" or "!" give nothing.
    if (part.size() == 1) {
        const QChar c = part.at(0).toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return c.unicode();
        return std::nullopt;
    }
    if (auto code = codeOf(part, kKeys))
        return code;
    // F1 to F24, without leading zeros or signs.
    bool isNumber = false;
    const QString digits = part.mid(1);
    // "F12" gives digits "12" and number 12, so the key is 111 + 12 = 123; "F012" and "F+1" fail
    // the comparison with QString::number, and "F25" is out of range.
    const int number = part.startsWith(u'F', Qt::CaseInsensitive) ? digits.toInt(&isNumber) : 0;
    if (isNumber && number >= 1 && number <= 24 && digits == QString::number(number))
        return 111 + number;
    return std::nullopt;
}

}  // namespace

std::optional<HotKeyCombination> parseHotKeyCombination(const QString& text)
{
    HotKeyCombination combination;
    // An empty part, as in "Ctrl++" or a trailing "+", is neither a modifier nor a key, so the
    // whole text is rejected.
    for (const QString& raw : text.split(u'+')) {
        const QString part = raw.trimmed();
        if (const auto modifier = codeOf(part, kModifiers)) {
            combination.modifiers |= *modifier;
        } else if (const auto key = keyOf(part); key && combination.key == 0) {
            combination.key = *key;
        } else {
            return std::nullopt;
        }
    }
    // Modifiers alone, as in "Ctrl+Alt", name no key and give nothing.
    if (combination.key == 0)
        return std::nullopt;
    return combination;
}

QString hotKeyCombinationText(const HotKeyCombination& combination)
{
    QStringList parts;
    // This order is Ctrl, Alt, Shift, then the logo key.
    for (const std::int32_t modifier : { 2, 1, 4, 8 }) {
        if ((combination.modifiers & modifier) != 0)
            parts << textOf(modifier, kModifiers);
    }
    const std::int32_t key = combination.key;
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        parts << QString(QChar(key));
    else if (key >= 112 && key <= 135)
        parts << QStringLiteral("F%1").arg(key - 111);
    else
        parts << textOf(key, kKeys);
    return parts.join(u'+');
}

}  // namespace omx
