#include "Variant.h"

#include "AsciiCase.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace omx {

namespace {

// Only blanks and one leading plus are stripped, since from_chars takes no plus sign; the whole
// rest must parse to a finite value: " +12.5 " gives 12.5, while "12abc", "1e999" and "inf" give
// nothing.
std::optional<double> parseNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rounds half to even, as conversions to whole numbers do: 2.5 -> 2, 3.5 -> 4.
std::optional<int32_t> roundToInt32(double value)
{
    const double rounded = std::nearbyint(value);
    // Written negated so that NaN fails too; 2147483647.6 rounds to 2147483648 and is refused.
    if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(rounded);
}

template <class Number> std::string formatNumber(Number value)
{
    char buffer[64];
    // to_chars writes the shortest form that reads back exactly, whatever the locale, so 0.1f
    // gives "0.1".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

std::optional<double> Variant::toDouble() const
{
    switch (type()) {
    case VariantType::Empty:
        return 0.0;
    case VariantType::Boolean:
        return std::get<bool>(m_value) ? -1.0 : 0.0;
    case VariantType::Int32:
        return std::get<int32_t>(m_value);
    case VariantType::Float:
        return std::get<float>(m_value);
    case VariantType::Double:
        return std::get<double>(m_value);
    case VariantType::Text:
        return parseNumber(std::get<std::string>(m_value));
    default:
        return std::nullopt;
    }
}

std::optional<int32_t> Variant::toInt32() const
{
    if (const auto* whole = std::get_if<int32_t>(&m_value))
        return *whole;
    const std::optional<double> number = toDouble();
    return number ? roundToInt32(*number) : std::nullopt;
}

std::optional<bool> Variant::toBool() const
{
    if (const auto* flag = std::get_if<bool>(&m_value))
        return *flag;
    if (const auto* text = std::get_if<std::string>(&m_value)) {
        // Matched ASCII case-insensitively, so "TRUE" counts; other texts go through the number
        // parse, where "0" is false, "2.5" true and "yes" nothing.
        if (equalsIgnoringCase(*text, "True"))
            return true;
        if (equalsIgnoringCase(*text, "False"))
            return false;
    }
    const std::optional<double> number = toDouble();
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

std::optional<std::string> Variant::toText() const
{
    switch (type()) {
    case VariantType::Empty:
        return std::string();
    case VariantType::Boolean:
        return std::string(std::get<bool>(m_value) ? "True" : "False");
    case VariantType::Int32:
        return std::to_string(std::get<int32_t>(m_value));
    case VariantType::Float:
        return formatNumber(std::get<float>(m_value));
    case VariantType::Double:
        return formatNumber(std::get<double>(m_value));
    case VariantType::Text:
        return std::get<std::string>(m_value);
    default:
        return std::nullopt;
    }
}

ObjectRef Variant::object() const
{
    const auto* object = std::get_if<ObjectRef>(&m_value);
    // The copy adds its own reference; Nothing and any other kind both yield an empty reference.
    return object != nullptr ? *object : ObjectRef();
}

}  // namespace omx
