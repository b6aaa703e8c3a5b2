/*
 * Pins the text conversions of the foundation layer with table-driven cases: comparing prefixes
 * without regard to case, translating message escapes, reading numbers from text and writing
 * integers in decimal. Reading gives zero whenever the text holds no number or the number is out
 * of range. Each loop names its current case with SCOPED_TRACE, so a failure points at one row.
 */
#include "foundation/U_Conversions.h"

#include <gtest/gtest.h>

namespace {

// Reduces a comparison result to -1, 0 or 1, so the cases depend only on its sign, not on the size
// U_strnicmp returns; 5 gives (1) - (0) = 1.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

// A count of 0 compares nothing and gives 0, and a shorter text sorts before its longer prefix
// within the count. The "\xe9" against "a" row expects a positive result, so bytes above 0x7F
// compare as unsigned values.
TEST(ConversionsTest, ComparesPrefixesWithoutRegardToCase)
{
    struct Case {
        char const* a;
        char const* b;
        unsigned int n;
        int sign;
    } const cases[] = {
        {"anything", "else", 0, 0},
        {"Version", "VERSE", 4, 0},
        {"Version", "VERSE", 5, 1},
        {"ab", "abc", 3, -1},
        {"abc", "ab", 3, 1},
        {"ab", "abc", 2, 0},
        {"[", "{", 1, -1},
        {"-VERBOSE", "-ver", 4, 0},
        {"-ve", "-ver", 4, -1},
        {"\xe9", "a", 1, 1},
        {"", "", 5, 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b << " n=" << c.n);
        EXPECT_EQ(sign(U_strnicmp(c.a, c.b, c.n)), c.sign);
    }
}

// Only \n, \t and a doubled backslash are translated. Other escapes and a trailing backslash stay
// as written, and a doubled backslash is taken first, so "\\\\n" keeps its n literal.
TEST(ConversionsTest, TranslatesMessageEscapes)
{
    struct Case {
        char const* text;
        char const* translated;
    } const cases[] = {
        {"a\\nb", "a\nb"},
        {"\\t", "\t"},
        {"\\\\", "\\"},
        {"\\\\n", "\\n"},
        {"\\\\\\n", "\\\n"},
        {"\\q", "\\q"},
        {"end\\", "end\\"},
        {"\\101\\x41\\\"", "\\101\\x41\\\""},
        {"", ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(U_translateMsgEscapes(c.text), c.translated);
    }
}

// Leading whitespace is skipped and a sign is accepted. Values one past either end of the int
// range give 0, not a clamped limit.
TEST(ConversionsTest, ReadsTheLongestIntegerBeginningOrZero)
{
    struct Case {
        char const* text;
        int value;
    } const cases[] = {
        {" 42abc", 42},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"   ", 0},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", 0},
        {"-7", -7},
        {"+7", 7},
        {"0x10", 0},
        {"\t\n12", 12},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ((_LC_cast_class<int, U_String>::lexical_cast(c.text)), c.value);
    }
}

// Reading stops at the first character that cannot continue the number. A null pointer and values
// out of range both give zero, so "1e999" yields 0.0 rather than infinity.
TEST(ConversionsTest, ReadsLongsAndDoublesFromCharacterTexts)
{
    EXPECT_EQ((_LC_cast_class<long, char const*>::lexical_cast("9000000000 rest")), 9000000000L);
    EXPECT_EQ((_LC_cast_class<long, char const*>::lexical_cast("99999999999999999999")), 0L);
    EXPECT_EQ((_LC_cast_class<long, char const*>::lexical_cast(nullptr)), 0L);
    EXPECT_DOUBLE_EQ((_LC_cast_class<double, char const*>::lexical_cast("3.5x")), 3.5);
    EXPECT_DOUBLE_EQ((_LC_cast_class<double, char const*>::lexical_cast("-1.25e2")), -125.0);
    EXPECT_DOUBLE_EQ((_LC_cast_class<double, char const*>::lexical_cast("1e999")), 0.0);
    EXPECT_DOUBLE_EQ((_LC_cast_class<double, char const*>::lexical_cast("x")), 0.0);
}

TEST(ConversionsTest, WritesIntegersInDecimal)
{
    // The lowest int is written as -2147483647 - 1, because the literal 2147483648 does not fit in
    // an int.
    for (int const value : {-12, 0, 7, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(value);
        U_String const expected = std::to_string(value);
        EXPECT_EQ(U_IntToString(value), expected);
        EXPECT_EQ((_LC_cast_class<U_String, int>::lexical_cast(value)), expected);
    }
}

}  // namespace
