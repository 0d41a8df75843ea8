/*
 * Tests the console's text format both ways. parseLiteral reads one value off the front of a
 * string_view, advancing it and filling an error string when it fails, and formatLiteral prints a
 * value back. parseConsoleLine sorts a whole line into an impulse with its three values, a line to
 * skip, a wait, or a bad line carrying a reason.
 */
#include "ConsoleLine.h"

#include <gtest/gtest.h>

namespace {

using namespace omx;

TEST(ConsoleLine, ReadsEveryKindOfLiteralAndWritesItBack)
{
    struct Case {
        std::string literal;
        Variant value;
        std::string printed;  // empty: the literal itself
    };
    // Where printed differs, formatLiteral normalises. Floats always keep a decimal, so "2." and
    // "1e3" print as 2.0 and 1000.0. Array spacing becomes ", ", and escapes are written back as
    // they were read. UTF-8 text passes through byte for byte.
    const Case cases[] = {
        { "42", 42, "" },
        { "-1", -1, "" },
        { "0.5", 0.5, "" },
        { "2.", 2.0, "2.0" },
        { "1e3", 1000.0, "1000.0" },
        { "True", true, "" },
        { "False", false, "" },
        { "Null", Variant::null(), "" },
        { "Missing", Variant::missing(), "" },
        { "Empty", Variant(), "" },
        { R"("")", "", "" },
        { R"("say \"hi\" \\ \n\t\x01")", "say \"hi\" \\ \n\t\x01", R"("say \"hi\" \\ \n\t\x01")" },
        { R"("Motörhead")", "Mot\xC3\xB6rhead", "" },
        { "[0.0, 0.5]", std::vector<float> { 0.0F, 0.5F }, "" },
        { "[ 1 ,2 ]", std::vector<float> { 1.0F, 2.0F }, "[1.0, 2.0]" },
        { "[]", std::vector<float> {}, "" },
    };
    for (const Case& c : cases) {
        std::string_view text = c.literal;
        std::string error;
        const auto value = parseLiteral(text, error);
        ASSERT_TRUE(value) << c.literal << ": " << error;
        EXPECT_EQ(*value, c.value) << c.literal;
        // Each literal must be consumed whole, leaving nothing in text.
        EXPECT_TRUE(text.empty()) << c.literal;
        EXPECT_EQ(formatLiteral(*value), c.printed.empty() ? c.literal : c.printed);
    }
}

TEST(ConsoleLine, ReadsImpulsesByNumberOrName)
{
    // Surrounding spaces are ignored and the impulse may be given by name, here resolving to 26. A
    // quoted value may contain spaces.
    const auto line = parseConsoleLine("  IMPULSE_PLAY_FILE 7 \"a b.mp3\" False  ");
    const auto* impulse = std::get_if<ImpulseLine>(&line);
    ASSERT_NE(impulse, nullptr);
    EXPECT_EQ(impulse->code, 26);
    EXPECT_EQ(impulse->wParam, Variant(7));
    EXPECT_EQ(impulse->lParam1, Variant("a b.mp3"));
    EXPECT_EQ(impulse->lParam2, Variant(false));

    // Negative codes are accepted by number, and each parameter may be any kind of literal.
    const auto numbered = parseConsoleLine("-3 [1] Null Missing");
    ASSERT_TRUE(std::holds_alternative<ImpulseLine>(numbered));
    EXPECT_EQ(std::get<ImpulseLine>(numbered).code, -3);

    EXPECT_TRUE(std::holds_alternative<SkipLine>(parseConsoleLine("")));
    EXPECT_TRUE(std::holds_alternative<SkipLine>(parseConsoleLine("   # a comment")));
    const auto wait = parseConsoleLine("wait 250");
    ASSERT_TRUE(std::holds_alternative<WaitLine>(wait));
    EXPECT_EQ(std::get<WaitLine>(wait).milliseconds, 250);
}

TEST(ConsoleLine, ExplainsWhatIsWrongWithABadLine)
{
    // Reasons about a value start with the parameter it was read for. A number that does not fit
    // an int32 is refused rather than cut, and wait takes only a non-negative count.
    const std::pair<const char*, const char*> cases[] = {
        { "IMPULSE_NOPE 0 0 0", "unknown impulse: IMPULSE_NOPE" },
        { "5 0 0", "lParam2 missing" },
        { "5 0 0 0 0", "unexpected text after lParam2" },
        { "5 \"open 0 0", "wParam: text without closing quote" },
        { "5 \"\\q\" 0 0", "wParam: unknown escape \\q" },
        { "5 0 [1, x] 0", "lParam1: not a number: " },
        { "5 0 [1, 2 0", "lParam1: float array without closing bracket" },
        { "5 99999999999 0 0", "wParam: integer out of range: 99999999999" },
        { "5 Nope 0 0", "wParam: not a value: Nope" },
        { "5 0 \"a\"b 0", "lParam1: unexpected text after the value" },
        { "wait soon", "wait takes a number of milliseconds" },
        { "wait -5", "wait takes a number of milliseconds" },
    };
    for (const auto& [text, reason] : cases) {
        const auto line = parseConsoleLine(text);
        ASSERT_TRUE(std::holds_alternative<BadLine>(line)) << text;
        EXPECT_EQ(std::get<BadLine>(line).reason, reason) << text;
    }
}

}  // namespace
