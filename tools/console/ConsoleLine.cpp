#include "ConsoleLine.h"

#include "Impulses.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace omx {

namespace {

// Carriage return counts as a blank, so a line that ends in CRLF and is read with getline still
// parses.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

void skipBlanks(std::string_view& text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
}

// Takes everything up to the next blank and leaves that blank in text. The word is empty when text
// is empty or starts with a blank.
std::string_view takeWord(std::string_view& text)
{
    size_t length = 0;
    while (length < text.size() && !isBlank(text[length]))
        ++length;
    const std::string_view word = text.substr(0, length);
    text.remove_prefix(length);
    return word;
}

// Any run of these characters is gathered into one token before conversion. So "1-2" is judged as
// a whole and rejected, rather than read as 1 with "-2" left over.
bool isNumberChar(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A number literal: whole numbers become 32-bit integers, numbers with a dot
// or an exponent become doubles.
std::optional<Variant> parseNumber(std::string_view& text, std::string& error)
{
    // Only the token is taken. In "0.5]" the ']' stays in text for the array reader.
    size_t length = 0;
    while (length < text.size() && isNumberChar(text[length]))
        ++length;
    const std::string_view token = text.substr(0, length);
    const char* begin = token.data();
    const char* end = begin + token.size();
    // Without a dot or exponent the token must be a whole int32: "42" gives Int32 42. "3000000000"
    // is reported as out of range; it is not turned into a double.
    if (token.find_first_of(".eE") == std::string_view::npos) {
        int32_t whole = 0;
        const auto [stop, failure] = std::from_chars(begin, end, whole);
        if (failure == std::errc::result_out_of_range) {
            error = "integer out of range: " + std::string(token);
            return std::nullopt;
        }
        // A partial parse is refused. For "1-2", from_chars stops after the 1, short of end.
        if (failure != std::errc() || stop != end) {
            error = "not a number: " + std::string(token);
            return std::nullopt;
        }
        // text only advances on success, so on failure it still starts at the bad token.
        text.remove_prefix(length);
        return Variant(whole);
    }
    // With '.', 'e' or 'E' the token is read as a double: "1e3" gives 1000.0. Any from_chars
    // failure here, out of range included, is reported as not a number.
    double number = 0;
    const auto [stop, failure] = std::from_chars(begin, end, number);
    if (failure != std::errc() || stop != end) {
        error = "not a number: " + std::string(token);
        return std::nullopt;
    }
    text.remove_prefix(length);
    return Variant(number);
}

// Gives -1 for a character that is not a hex digit, which the \x branch tests for.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// text starts at the opening quote, as parseLiteral checked. For the input "a\tb" rest, the value
// is a, tab, b, and " rest" is left in text.
std::optional<Variant> parseText(std::string_view& text, std::string& error)
{
    std::string value;
    size_t i = 1;  // after the opening quote
    while (i < text.size() && text[i] != '"') {
        if (text[i] != '\\') {
            value += text[i++];
            continue;
        }
        if (i + 1 >= text.size())
            break;
        const char escaped = text[i + 1];
        i += 2;
        switch (escaped) {
        case '"':
        case '\\':
            value += escaped;
            break;
        case 'n':
            value += '\n';
            break;
        case 'r':
            value += '\r';
            break;
        case 't':
            value += '\t';
            break;
        case 'x': {
            // Each digit's position is checked against the end before it is read. So a \x with
            // fewer than two characters left is refused, not read past.
            const int high = i < text.size() ? hexValue(text[i]) : -1;
            const int low = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            if (high < 0 || low < 0) {
                error = "\\x needs two hex digits";
                return std::nullopt;
            }
            // The two digits give 0 to 255, and the cast keeps that byte, zero included, in the
            // text.
            value += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            error = std::string("unknown escape \\") + escaped;
            return std::nullopt;
        }
    }
    // Reaching the end without a '"' means the literal was never closed.
    if (i >= text.size()) {
        error = "text without closing quote";
        return std::nullopt;
    }
    // i is the closing quote's index, so i + 1 drops the whole literal with its quotes.
    text.remove_prefix(i + 1);
    return Variant(std::move(value));
}

// Each element is read with parseNumber and stored as a float: "[1, 0.5]" gives {1.0f, 0.5f}.
std::optional<Variant> parseFloatArray(std::string_view& text, std::string& error)
{
    std::vector<float> values;
    text.remove_prefix(1);  // "["
    skipBlanks(text);
    // An immediate ']' gives the empty array. Without this check, "[]" would reach parseNumber
    // with an empty token and fail.
    if (!text.empty() && text.front() == ']') {
        text.remove_prefix(1);
        return Variant(std::move(values));
    }
    while (true) {
        skipBlanks(text);
        const auto element = parseNumber(text, error);
        if (!element)
            return std::nullopt;
        values.push_back(static_cast<float>(*element->toDouble()));
        skipBlanks(text);
        // After a comma the loop goes round for another element, so a trailing comma, as in
        // "[1,]", fails on the empty element.
        if (!text.empty() && text.front() == ',') {
            text.remove_prefix(1);
            continue;
        }
        if (!text.empty() && text.front() == ']') {
            text.remove_prefix(1);
            return Variant(std::move(values));
        }
        // Anything else after an element, the end of the line included, ends the array with this
        // error.
        error = "float array without closing bracket";
        return std::nullopt;
    }
}

// The shortest text that reads back as the same number, always with a dot or
// an exponent so that it reads back as a decimal number: 2 -> "2.0".
template <class Number> std::string formatDecimal(Number value)
{
    char buffer[64];
    const auto [end, failure] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, failure == std::errc() ? end : buffer);
    // 'n' covers "inf" and "nan", which must not get ".0". "1e+20" already has its 'e', and "2"
    // becomes "2.0".
    if (text.find_first_of(".en") == std::string::npos)
        text += ".0";
    return text;
}

// Writes exactly the escapes that parseText reads, so quoting and then parsing gives back the same
// bytes.
std::string quote(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            // Other control bytes and DEL become \xHH, e.g. byte 1 becomes \x01. Bytes from 0x80
            // up fail both tests and pass unchanged, so UTF-8 text stays as it is.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

// A word that is wholly a decimal int32 is the code itself, with no lookup: "12" gives 12. Any
// other word is looked up by name.
std::optional<int32_t> parseCode(std::string_view word)
{
    int32_t code = 0;
    const auto [stop, failure] = std::from_chars(word.data(), word.data() + word.size(), code);
    if (failure == std::errc() && stop == word.data() + word.size())
        return code;
    return impulseCodeByName(word);
}

}  // namespace

// The first character picks the reader. Anything else must be a whole keyword up to the next
// blank, so "True," or "Truex" is not a value.
std::optional<Variant> parseLiteral(std::string_view& text, std::string& error)
{
    if (text.empty()) {
        error = "value missing";
        return std::nullopt;
    }
    if (text.front() == '"')
        return parseText(text, error);
    if (text.front() == '[')
        return parseFloatArray(text, error);
    // A leading sign or dot also goes to the number reader, so ".5" reads as 0.5.
    if (std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' || text.front() == '+'
        || text.front() == '.')
        return parseNumber(text, error);
    // The word is taken from a copy, so text is consumed only when a keyword matches.
    std::string_view rest = text;
    const std::string_view word = takeWord(rest);
    std::optional<Variant> value;
    if (word == "True")
        value = Variant(true);
    else if (word == "False")
        value = Variant(false);
    else if (word == "Null")
        value = Variant::null();
    else if (word == "Missing")
        value = Variant::missing();
    else if (word == "Empty")
        value = Variant();
    if (!value) {
        error = "not a value: " + std::string(word);
        return std::nullopt;
    }
    text = rest;
    return value;
}

// A '#' is a comment only as the first non-blank character. Later on the line it is part of a
// value or an error.
ConsoleLine parseConsoleLine(std::string_view line)
{
    skipBlanks(line);
    if (line.empty() || line.front() == '#')
        return SkipLine {};
    const std::string_view first = takeWord(line);
    // wait needs exactly one non-negative decimal count and nothing after it. "wait 250" gives
    // WaitLine{250}; "wait", "wait -1" and "wait 2s" give BadLine.
    if (first == "wait") {
        skipBlanks(line);
        const std::string_view amount = takeWord(line);
        int milliseconds = -1;
        const auto [stop, failure] = std::from_chars(amount.data(), amount.data() + amount.size(), milliseconds);
        skipBlanks(line);
        if (failure != std::errc() || stop != amount.data() + amount.size() || milliseconds < 0 || !line.empty())
            return BadLine { "wait takes a number of milliseconds" };
        return WaitLine { milliseconds };
    }
    const auto code = parseCode(first);
    if (!code)
        return BadLine { "unknown impulse: " + std::string(first) };
    // The three values are read in order, and a missing one names itself in the reason, e.g.
    // "lParam2 missing".
    Variant values[3];
    static constexpr const char* kNames[] = { "wParam", "lParam1", "lParam2" };
    for (int i = 0; i < 3; ++i) {
        skipBlanks(line);
        if (line.empty())
            return BadLine { std::string(kNames[i]) + " missing" };
        std::string error;
        auto value = parseLiteral(line, error);
        if (!value)
            return BadLine { std::string(kNames[i]) + ": " + error };
        // A value must end at a blank or the end of the line. In "1 2 3x 4" the 3 parses, but the
        // 'x' makes it "lParam1: unexpected text after the value".
        if (!line.empty() && !isBlank(line.front()))
            return BadLine { std::string(kNames[i]) + ": unexpected text after the value" };
        values[i] = std::move(*value);
    }
    // A fourth value makes the line bad rather than being ignored.
    skipBlanks(line);
    if (!line.empty())
        return BadLine { "unexpected text after lParam2" };
    return ImpulseLine { *code, std::move(values[0]), std::move(values[1]), std::move(values[2]) };
}

// Each type prints in the syntax parseLiteral reads. A Float, however, reads back as a Double, and
// Object or Nothing cannot be read back at all.
std::string formatLiteral(const Variant& value)
{
    switch (value.type()) {
    case VariantType::Empty:
        return "Empty";
    case VariantType::Null:
        return "Null";
    case VariantType::Missing:
        return "Missing";
    case VariantType::Boolean:
        return *value.toBool() ? "True" : "False";
    case VariantType::Int32:
        return std::to_string(*value.toInt32());
    case VariantType::Float:
        // The float is formatted as a float so that its own shortest form is kept. 0.1f prints as
        // "0.1", not as the double "0.10000000149011612".
        return formatDecimal(static_cast<float>(*value.toDouble()));
    case VariantType::Double:
        return formatDecimal(*value.toDouble());
    case VariantType::Text:
        return quote(*value.text());
    case VariantType::Object:
        return value.object() ? "Object" : "Nothing";
    case VariantType::FloatArray: {
        std::string text = "[";
        for (const float element : *value.floats()) {
            // Once text is longer than "[", an element has already been written, so every element
            // but the first gets ", " before it.
            if (text.size() > 1)
                text += ", ";
            text += formatDecimal(element);
        }
        return text + "]";
    }
    }
    // Reached only for a type value outside the enumerators listed above, and gives an empty
    // string.
    return {};
}

}  // namespace omx
