/*
 * Tests closingQuote, which finds the first quote character in a text that no backslash escapes
 * and carries the escape state from one call to the next through its bool reference.
 * TextCharacters::local() tells it how long each character of the local encoding is.
 * walkedClosingQuote is the reference: a plain walk over the text one character at a time. A
 * seeded random test compares the two in each multibyte locale.
 */
#include "template_usage/scanner/LiteralText.h"

#include "support/GlobalState.h"
#include "support/MultibyteLocales.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

// The result when no closing quote is found.
constexpr std::size_t none = std::string_view::npos;

// The closing quote as a walk over the characters one at a time finds it.
std::size_t walkedClosingQuote(std::string_view text, char quote, bool& escaped,
                               TextCharacters const& characters)
{
    // Only the first byte of each character is examined, so a 0x5C trail byte inside a multibyte
    // character is never taken for a backslash. escaped is set only by a backslash that is not
    // itself escaped.
    for (std::size_t i = 0; i < text.size(); i += characters.length(text.substr(i))) {
        if (text[i] == quote && !escaped)
            return i;
        escaped = text[i] == '\\' && !escaped;
    }
    return none;
}

// The escape state carries in both directions. Coming in escaped, the quote in "\"" is consumed
// and nothing closes. A text ending in a single backslash leaves escaped true for the next call,
// while "\\\\" leaves it false.
TEST(LiteralText, FindsTheQuoteThatNoBackslashEscapes)
{
    struct Case {
        std::string text;
        bool escapedBefore;
        std::size_t close;
        bool escapedAfter;
    } const cases[] = {
        {"", false, none, false},      {"", true, none, true},
        {"\"", false, 0, false},       {"\"", true, none, false},
        {"ab\" x\"", false, 2, false}, {"a\\\"b\"", false, 4, false},
        {"a\\\\\"b", false, 3, false}, {"\\\\\\\"", false, none, false},
        {"a\\", false, none, true},    {"\\\\", false, none, false},
        {"'\"", false, 1, false},      {"\\n\\t\\\\\\\"x\"", false, 9, false},
    };
    TextCharacters const characters = TextCharacters::local();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        bool escaped = c.escapedBefore;
        EXPECT_EQ(closingQuote(c.text, '"', escaped, characters), c.close);
        EXPECT_EQ(escaped, c.escapedAfter);
    }
}

// 表, ソ and 能 end in 0x5C in Shift_JIS: no backslash, so the quote after them closes.
TEST(LiteralText, AShiftJisTrailByteFiveCEscapesNothing)
{
    xantest::ScopedRunLocale const run("ja_JP.PCK", eceSJIS);
    TextCharacters const characters = TextCharacters::local();
    bool escaped = false;
    EXPECT_EQ(closingQuote("\x95\x5C\x83\x5C\x94\x5C\"", '"', escaped, characters), 6U);
    EXPECT_EQ(closingQuote("\x81\x81\x5C\"\"", '"', escaped, characters), 4U);
    EXPECT_EQ(closingQuote("a\x95\x5C", '"', escaped, characters), none);
    EXPECT_FALSE(escaped);
    escaped = true;
    EXPECT_EQ(closingQuote("\x95\x5C'", '\'', escaped, characters), 2U);
}

// The search gives what a walk over the characters gives, for texts of quotes, backslashes, whole
// and broken characters of every encoding, in every locale.
TEST(LiteralText, FindsWhatAWalkOverTheCharactersFinds)
{
    std::string const pieces[] = {
        "\"",       "'",    "\\",   "a",    "\x95\x5C", "\x83",         "\x81", "\xB6",
        "\xA4\xA2", "\x8E", "\x8F", "\x90", "\xC3\xA9", "\xE6\x97\xA5", "\xE9"};
    // A fixed seed makes every run test the same texts, so a failure can be repeated.
    std::mt19937 random(62);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    for (xantest::MultibyteLocale const& locale : xantest::multibyteLocales) {
        SCOPED_TRACE(locale.language);
        xantest::ScopedRunLocale const run(locale.language, locale.local);
        TextCharacters const characters = TextCharacters::local();
        for (int n = 0; n < 2000; ++n) {
            std::string text;
            for (int k = length(random); k > 0; --k)
                text += pieces[piece(random)];
            for (char const quote : {'"', '\''}) {
                for (bool const before : {false, true}) {
                    bool walked = before;
                    bool searched = before;
                    std::size_t const expected =
                        walkedClosingQuote(text, quote, walked, characters);
                    // ASSERT stops at the first mismatch and prints the text that caused it.
                    ASSERT_EQ(closingQuote(text, quote, searched, characters), expected) << text;
                    ASSERT_EQ(searched, walked) << text;
                }
            }
        }
    }
}

}  // namespace
