/*
 * Checks that Variant converts to whole numbers, text and booleans, gives no value where a
 * conversion has none, and that equality keeps kinds apart even where their conversions agree.
 */
#include "Variant.h"

#include <gtest/gtest.h>

using omx::Variant;

TEST(Variant, ConvertsToWholeNumbersAsCellsExpect)
{
    struct Case {
        Variant value;
        std::optional<int32_t> expected;
    };
    // True becomes -1, not 1. Doubles and numeric text round the same way. Anything beyond int32,
    // text that is not a number, empty text, null, missing and a float vector all yield no number.
    const Case cases[] = {
        { Variant(true), -1 },
        { Variant(false), 0 },
        { Variant(), 0 },
        { Variant(42), 42 },
        { Variant("12"), 12 },
        { Variant(" -7 "), -7 },
        { Variant(2.5), 2 },  // halves round to even
        { Variant(3.5), 4 },
        { Variant(-2.5), -2 },
        { Variant("2.5"), 2 },
        { Variant(1e10), std::nullopt },
        { Variant("abc"), std::nullopt },
        { Variant(""), std::nullopt },
        { Variant::null(), std::nullopt },
        { Variant::missing(), std::nullopt },
        { Variant(std::vector<float> { 1.0F }), std::nullopt },
    };
    // A failing row is labelled with the value's text, or with the fallback for values that have
    // none.
    for (const Case& c : cases)
        EXPECT_EQ(c.value.toInt32(), c.expected) << c.value.toTextOr("<no text>");
}

TEST(Variant, ConvertsToTextAndBoolean)
{
    EXPECT_EQ(Variant(true).toText(), "True");
    EXPECT_EQ(Variant(false).toText(), "False");
    EXPECT_EQ(Variant(-15).toText(), "-15");
    EXPECT_EQ(Variant(0.5).toText(), "0.5");
    EXPECT_EQ(Variant().toText(), "");
    EXPECT_EQ(Variant::null().toText(), std::nullopt);
    EXPECT_EQ(Variant::missing().toText(), std::nullopt);

    EXPECT_EQ(Variant("TRUE").toBool(), true);
    EXPECT_EQ(Variant("false").toBool(), false);
    EXPECT_EQ(Variant("0").toBool(), false);
    EXPECT_EQ(Variant(-1).toBool(), true);
    EXPECT_EQ(Variant("yes").toBool(), std::nullopt);
    EXPECT_EQ(Variant::null().toBool(), std::nullopt);
}

TEST(Variant, KeepsKindsApart)
{
    EXPECT_TRUE(Variant::missing().is(omx::VariantType::Missing));
    EXPECT_NE(Variant::missing(), Variant::null());
    // Equal integer conversions do not make values equal: 0 and false differ by kind.
    EXPECT_NE(Variant(0), Variant(false));
    EXPECT_EQ(Variant("a"), Variant(std::string("a")));
}
