/*
 * Tests Zparse's single-line predicates: blank lines, lines whose first non-blank is "#" or ":",
 * lines ending in a continuation backslash or an open block comment, directive names, ASCII
 * identifiers and the blanking of comment delimiters. Space and tab are the only characters any of
 * them treats as blank. Some cases set a run locale to show that a trailing 0x5C counts only when
 * it begins a character.
 */
#include "i18n/ExtendedCharEncoding.h"
#include "support/GlobalState.h"
#include "template_usage/scanner/Zparse.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// The blank tests hold for the empty text because it has no character that is not blank. Every
// test that needs a particular character is false.
TEST(LinePredicates, TheEmptyTextIsBlankAndNothingElse)
{
    EXPECT_TRUE(Zparse::match_all_whitespace(""));
    EXPECT_TRUE(Zparse::match_is_all_spaces(""));
    EXPECT_FALSE(Zparse::match_whitespace_then_hash(""));
    EXPECT_FALSE(Zparse::match_token_is_whitespace_then_colon(""));
    EXPECT_FALSE(Zparse::match_trailing_backslash_and_whitespace(""));
    EXPECT_FALSE(Zparse::match_trailing_comment_that_spans_lines(""));
    EXPECT_FALSE(Zparse::match_hash_directive("", "define"));
    EXPECT_FALSE(Zparse::match_hash_define_directive(""));
    EXPECT_FALSE(Zparse::match_token_is_identifier(""));
    EXPECT_EQ(Zparse::remove_comment_delimiters(""), "");
}

TEST(LinePredicates, BlankTestsKnowSpaceAndTabOnly)
{
    EXPECT_TRUE(Zparse::match_all_whitespace("\t"));
    EXPECT_FALSE(Zparse::match_is_all_spaces("\t"));
    EXPECT_TRUE(Zparse::match_all_whitespace(" \t  "));
    EXPECT_TRUE(Zparse::match_is_all_spaces("   "));
    EXPECT_FALSE(Zparse::match_is_all_spaces("  \t "));
    // Carriage return, form feed, vertical tab, line feed and NUL are not blank to either test.
    for (std::string const& line : {std::string("\r"), std::string("\f"), std::string("\v"),
                                    std::string("\n"), std::string(" x "), std::string("\0", 1)}) {
        EXPECT_FALSE(Zparse::match_all_whitespace(line));
        EXPECT_FALSE(Zparse::match_is_all_spaces(line));
    }
}

// Both tests skip leading spaces and tabs and then look at one character. A leading carriage
// return is not skipped, so "\r#" fails.
TEST(LinePredicates, FirstNonBlankCharacterTests)
{
    struct Case {
        char const* text;
        bool hash, colon;
    } const cases[] = {
        {"#", true, false},    {" \t #define", true, false}, {"\t#", true, false},
        {"   ", false, false}, {"a # b", false, false},      {"\t:a", false, true},
        {"a:", false, false},  {"::x", false, true},         {"\r#", false, false},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zparse::match_whitespace_then_hash(row.text), row.hash);
        EXPECT_EQ(Zparse::match_token_is_whitespace_then_colon(row.text), row.colon);
    }
}

TEST(LinePredicates, LastNonBlankCharacterTests)
{
    struct Case {
        char const* text;
        bool backslash, comment;
    } const cases[] = {
        {"\\", true, false},
        {"#define X \\ \t ", true, false},
        {"x \\\r", false, false},
        {"\\x", false, false},
        {"/*", false, true},
        {"/* \t ", false, true},
        {"x = 1; // a /*", false, true},
        {"*", false, false},
        {"/", false, false},
        {"/*/", false, false},
        {"/* x", false, false},
        {"  ", false, false},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zparse::match_trailing_backslash_and_whitespace(row.text), row.backslash);
        EXPECT_EQ(Zparse::match_trailing_comment_that_spans_lines(row.text), row.comment);
    }
}

// A 0x5C that is the trail byte of a Shift_JIS character continues no line.
TEST(LinePredicates, ATrailingBackslashIsOneThatBeginsACharacter)
{
    // After a Shift_JIS lead byte 0x82 the backslash is taken as its trail byte, so it continues
    // nothing. With a blank in between it is a backslash again.
    struct Case {
        char const* language;
        ExtendedCharEncoding local;
        char const* text;
        bool backslash;
    } const cases[] = {
        {"ja_JP.PCK", eceSJIS, "// \x95\x5c", false},
        {"ja_JP.PCK", eceSJIS, "#define X \x83\x5c \t", false},
        {"ja_JP.PCK", eceSJIS, "// \x95\x5c\\", true},
        {"ja_JP.PCK", eceSJIS, "// \xb1\\ ", true},
        {"ja_JP.PCK", eceSJIS, "// \x82\\", false},
        {"ja_JP.PCK", eceSJIS, "// \x82 \\", true},
        {"ja_JP.eucJP", eceNone, "// \xa4\\", true},
        {"C.UTF-8", eceNone, "// \xc3\xa9\\", true},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(std::string(row.language) + " " +
                     testing::PrintToString(std::string(row.text)));
        xantest::ScopedRunLocale const run(row.language, row.local);
        EXPECT_EQ(Zparse::match_trailing_backslash_and_whitespace(row.text), row.backslash);
    }
}

// After "#" and optional blanks comes "define", then either the end of the text or a character
// that is not a letter, digit or underscore. So "#define$" counts even though "$" passes the
// identifier test below. Each row checks that both predicates agree.
TEST(LinePredicates, DefineDirectiveTest)
{
    struct Case {
        char const* text;
        bool define;
    } const cases[] = {
        {"#define X", true}, {"  #  define X", true}, {"\t#\tdefine X", true}, {"#define(X)", true},
        {"#define$", true},  {"#define", true},       {"#definex", false},     {"#define1", false},
        {"#define_", false}, {"#DEFINE X", false},    {"#    ", false},        {"#", false},
        {"define X", false}, {"#defin", false},       {"x #define", false},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zparse::match_hash_define_directive(row.text), row.define);
        EXPECT_EQ(Zparse::match_hash_directive(row.text, "define"), row.define);
    }
}

TEST(LinePredicates, NamedDirectiveTest)
{
    EXPECT_TRUE(Zparse::match_hash_directive("#include <a.h>", "include"));
    EXPECT_TRUE(Zparse::match_hash_directive("#include\"a.h\"", "include"));
    EXPECT_FALSE(Zparse::match_hash_directive("#includes", "include"));
    EXPECT_FALSE(Zparse::match_hash_directive("#inc", "include"));
    EXPECT_TRUE(Zparse::match_hash_directive("#pragma", "pragma"));
    // With an empty directive name the same boundary rule applies: "(" may follow "#" but a letter
    // may not.
    EXPECT_TRUE(Zparse::match_hash_directive("# (", ""));
    EXPECT_FALSE(Zparse::match_hash_directive("# x", ""));
}

// The allowed characters are ASCII letters, digits, "_", "$" and "@", and the first may not be a
// digit. The byte 0xE9 is refused even under the ISO-8859-1 locale, where it is a letter.
TEST(LinePredicates, IdentifierTestUsesAsciiLettersUnderEveryLocale)
{
    struct Case {
        char const* text;
        bool identifier;
    } const cases[] = {
        {"a", true},       {"_", true},   {"$", true},     {"@a1", true},
        {"x_y$z@0", true}, {"1a", false}, {"a b", false},  {"a-b", false},
        {" a", false},     {"a ", false}, {"\xe9", false}, {"a\xe9", false},
    };
    std::string const old = std::setlocale(LC_ALL, nullptr);
    for (char const* locale : {"C", "de_DE.ISO-8859-1"}) {
        std::setlocale(LC_ALL, locale);
        for (auto const& row : cases) {
            SCOPED_TRACE(row.text);
            EXPECT_EQ(Zparse::match_token_is_identifier(row.text), row.identifier);
        }
    }
    std::setlocale(LC_ALL, old.c_str());
}

TEST(CommentDelimiters, BecomeTwoBlanksEachInThreePasses)
{
    struct Case {
        std::string text, result;
    } const cases[] = {
        {"x = 1; // note", "x = 1;    note"},
        {"/* a */", "   a   "},
        {"////", "    "},
        {"///", "  /"},
        {"/*/", "  /"},
        {"//*", "/  "},
        {"*/*", "*  "},
        {"/**/", "    "},
        {"s = \"//\";", "s = \"  \";"},
        {"a / b * c", "a / b * c"},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zparse::remove_comment_delimiters(row.text), row.result);
    }
}

}  // namespace
