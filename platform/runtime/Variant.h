#pragma once

#include "ObjectRef.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace omx {

enum class VariantType { Empty, Null, Missing, Boolean, Int32, Float, Double, Text, Object, FloatArray };

// The value that travels between the host and the cells. Booleans convert to
// numbers as -1 (True) and 0 (False); "Missing" stands for an omitted argument.
// An Object variant whose reference is empty is "Nothing".
class Variant {
public:
    Variant() = default;
    Variant(bool value)
        : m_value(value)
    {
    }
    Variant(int32_t value)
        : m_value(value)
    {
    }
    Variant(float value)
        : m_value(value)
    {
    }
    Variant(double value)
        : m_value(value)
    {
    }
    Variant(std::string value)
        : m_value(std::move(value))
    {
    }
    Variant(const char* value)
        : m_value(std::string(value))
    {
    }
    Variant(ObjectRef value)
        : m_value(std::move(value))
    {
    }
    Variant(std::vector<float> value)
        : m_value(std::move(value))
    {
    }

    static Variant null() { return Variant(NullTag {}); }
    static Variant missing() { return Variant(MissingTag {}); }

    VariantType type() const { return static_cast<VariantType>(m_value.index()); }
    bool is(VariantType t) const { return type() == t; }

    // Conversions between kinds; empty when the value cannot be converted
    // (Null, Missing, an object, or a text that is no number).
    std::optional<int32_t> toInt32() const;
    std::optional<double> toDouble() const;
    std::optional<bool> toBool() const;
    std::optional<std::string> toText() const;

    int32_t toInt32Or(int32_t fallback) const { return toInt32().value_or(fallback); }
    bool toBoolOr(bool fallback) const { return toBool().value_or(fallback); }
    std::string toTextOr(std::string fallback) const { return toText().value_or(std::move(fallback)); }

    // Direct access to the stored value when it has that kind, else null.
    const std::string* text() const { return std::get_if<std::string>(&m_value); }
    const std::vector<float>* floats() const { return std::get_if<std::vector<float>>(&m_value); }
    std::vector<float>* floats() { return std::get_if<std::vector<float>>(&m_value); }
    ObjectRef object() const;

    bool operator==(const Variant& other) const = default;

private:
    struct NullTag {
        bool operator==(const NullTag&) const = default;
    };
    struct MissingTag {
        bool operator==(const MissingTag&) const = default;
    };
    explicit Variant(NullTag tag)
        : m_value(tag)
    {
    }
    explicit Variant(MissingTag tag)
        : m_value(tag)
    {
    }

    // The order of the alternatives follows VariantType.
    std::variant<std::monostate, NullTag, MissingTag, bool, int32_t, float, double, std::string, ObjectRef,
        std::vector<float>>
        m_value;
};

}  // namespace omx
