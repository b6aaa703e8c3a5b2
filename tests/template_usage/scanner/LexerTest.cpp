/*
 * Tests how the line lexer divides one source line into tokens with their starting columns, and
 * the helpers it builds on: word-run measuring, quoted and number literal extraction, the
 * angle-bracket include split and the punctuator table. Most cases go through scannertest::lex,
 * which gives (text, column) pairs. A tab moves the column to the next multiple of eight, so "int"
 * after a leading tab and "c" in "ab\tc" both start at 8. Several tests set a run locale with
 * ScopedRunLocale so that bytes outside ASCII are grouped by the local encoding. Zparse::lex_table
 * is global: the table test saves it, clears and rebuilds it, then puts the saved copy back.
 */
#include "ScannerSetup.h"
#include "support/GlobalState.h"
#include "support/MultibyteLocales.h"
#include "support/TestText.h"
#include "template_usage/scanner/Zparse.h"

#include <gtest/gtest.h>

using scannertest::lex;
using scannertest::TokenList;

namespace {

// One expected lexing: the input line and each token's text with the zero-based column where it
// starts.
struct LexCase {
    char const* line;
    TokenList tokens;
};

TEST(LineLexer, SplitsEachLineOfTheTableIntoTokensAndColumns)
{
    // Only the first angle-bracket header of an #include stays whole; a second one, or one after
    // include_next, falls apart into punctuators. ".e" in "v.end()" and "u" after "0x1F" follow
    // the number-literal rules tested below, where extract_number_literal(".end") gives ".e" and
    // "0x1FUL" gives "0x1F". The apostrophe in "don't" opens a quoted literal that, unclosed, runs
    // to the end of the line, blanks included.
    LexCase const cases[] = {
        {"x = 1; // hi", {{"x", 0}, {"=", 2}, {"1", 4}, {";", 5}, {"//", 7}, {"hi", 10}}},
        {"\tint x;", {{"int", 8}, {"x", 12}, {";", 13}}},
        {"ab\tc", {{"ab", 0}, {"c", 8}}},
        {"#include <stdio.h>", {{"#", 0}, {"include", 1}, {"<stdio.h>", 9}}},
        {"  # include <a.h> // c",
         {{"#", 2}, {"include", 4}, {"<a.h>", 12}, {"//", 18}, {"c", 21}}},
        {"#include <a.h> <b.h>",
         {{"#", 0},
          {"include", 1},
          {"<a.h>", 9},
          {"<", 15},
          {"b", 16},
          {".", 17},
          {"h", 18},
          {">", 19}}},
        {"#include_next <x>", {{"#", 0}, {"include_next", 1}, {"<", 14}, {"x", 15}, {">", 16}}},
        {"# if defined(X)", {{"#", 0}, {"if", 2}, {"defined", 5}, {"(", 12}, {"X", 13}, {")", 14}}},
        {"#define X 1 \\", {{"#", 0}, {"define", 1}, {"X", 8}, {"1", 10}, {"\\", 12}}},
        {"std::vector<int> v;",
         {{"std", 0},
          {"::", 3},
          {"vector", 5},
          {"<", 11},
          {"int", 12},
          {">", 15},
          {"v", 17},
          {";", 18}}},
        {"A<B<int>>", {{"A", 0}, {"<", 1}, {"B", 2}, {"<", 3}, {"int", 4}, {">>", 7}}},
        {"template <class T> struct S;",
         {{"template", 0},
          {"<", 9},
          {"class", 10},
          {"T", 16},
          {">", 17},
          {"struct", 19},
          {"S", 26},
          {";", 27}}},
        {"operator<<", {{"operator", 0}, {"<<", 8}}},
        {"char **argv", {{"char", 0}, {"*", 5}, {"*", 6}, {"argv", 7}}},
        {"i++;", {{"i", 0}, {"++", 1}, {";", 3}}},
        {"a = b-->c", {{"a", 0}, {"=", 2}, {"b", 4}, {"--", 5}, {">", 7}, {"c", 8}}},
        {"x+=-1", {{"x", 0}, {"+=", 1}, {"-", 3}, {"1", 4}}},
        {"a<<=b>>c", {{"a", 0}, {"<<=", 1}, {"b", 4}, {">>", 5}, {"c", 7}}},
        {"p->*m", {{"p", 0}, {"->*", 1}, {"m", 4}}},
        {"x ~= y", {{"x", 0}, {"~=", 2}, {"y", 5}}},
        {"a##b", {{"a", 0}, {"##", 1}, {"b", 3}}},
        {"x ?\?= y", {{"x", 0}, {"?\?=", 2}, {"y", 6}}},
        {"%:%: <: :>", {{"%:%:", 0}, {"<:", 5}, {":>", 8}}},
        {"/**/ */", {{"/*", 0}, {"*", 2}, {"/", 3}, {"*", 5}, {"/", 6}}},
        {"a = b /* c */;",
         {{"a", 0}, {"=", 2}, {"b", 4}, {"/*", 6}, {"c", 9}, {"*", 11}, {"/", 12}, {";", 13}}},
        {"x; // don't stop", {{"x", 0}, {";", 1}, {"//", 3}, {"don", 6}, {"'t stop", 9}}},
        {"f(...)", {{"f", 0}, {"(", 1}, {"...", 2}, {")", 5}}},
        {"....", {{"...", 0}, {".", 3}}},
        {"a..b", {{"a", 0}, {".", 1}, {".", 2}, {"b", 3}}},
        {"x).*y", {{"x", 0}, {")", 1}, {".*", 2}, {"y", 4}}},
        {"a.*b", {{"a", 0}, {".", 1}, {"*", 2}, {"b", 3}}},
        {"v.end()", {{"v", 0}, {".e", 1}, {"nd", 3}, {"(", 5}, {")", 6}}},
        {"x=.5;", {{"x", 0}, {"=", 1}, {".5", 2}, {";", 4}}},
        {"0x1Fu 10UL 12.5;",
         {{"0x1F", 0}, {"u", 4}, {"10", 6}, {"UL", 8}, {"12.5", 11}, {";", 15}}},
        {"c = '\\'';", {{"c", 0}, {"=", 2}, {"'\\''", 4}, {";", 8}}},
        {"x='a'+'b';", {{"x", 0}, {"=", 1}, {"'a'", 2}, {"+", 5}, {"'b'", 6}, {";", 9}}},
        {"f('('", {{"f", 0}, {"(", 1}, {"'('", 2}}},
        {"@x $y _z", {{"@x", 0}, {"$y", 3}, {"_z", 6}}},
    };
    // The trace names the row's input line, so a failure shows which of the many cases broke.
    for (LexCase const& row : cases) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(lex(row.line), row.tokens);
    }
}

// Space and tab are the only blanks, so a carriage return or form feed inside a line is a token of
// its own. A lone quote is a one-character token. An unclosed literal keeps its trailing blanks.
// The u8 and L prefixes are separate tokens from the string that follows them. A backslash at the
// end of the line stands alone whether or not a blank comes before it.
TEST(LineLexer, HandlesBlankLinesQuotesAndLineEndsAsTheEdgeCasesSay)
{
    LexCase const cases[] = {
        {"", {}},
        {" \t  \t", {}},
        {"a\rb", {{"a", 0}, {"\r", 1}, {"b", 2}}},
        {"\f", {{"\f", 0}}},
        {"x \r+", {{"x", 0}, {"\r", 2}, {"+", 3}}},
        {"x '", {{"x", 0}, {"'", 2}}},
        {"'b   ", {{"'b   ", 0}}},
        {"\"a\\\"b\" c", {{"\"a\\\"b\"", 0}, {"c", 7}}},
        {"\"a\" \"b\"", {{"\"a\"", 0}, {"\"b\"", 4}}},
        {"u8\"x\" L\"y\"", {{"u8", 0}, {"\"x\"", 2}, {"L", 6}, {"\"y\"", 7}}},
        {"f(\")\")", {{"f", 0}, {"(", 1}, {"\")\"", 2}, {")", 5}}},
        {"a \\", {{"a", 0}, {"\\", 2}}},
        {"a\\", {{"a", 0}, {"\\", 1}}},
        {"+\\", {{"+", 0}, {"\\", 1}}},
        {"// /* */", {{"//", 0}, {"/*", 3}, {"*", 6}, {"/", 7}}},
        // A character outside ASCII is a word character; a byte that starts none is punctuation.
        {"a\xc3\xa9z", {{"a\xc3\xa9z", 0}}},
        {"x \xa0y", {{"x", 0}, {"\xa0", 2}, {"y", 3}}},
    };
    for (LexCase const& row : cases) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(lex(row.line), row.tokens);
    }
}

// Sources are scanned in the local encoding, which divides a name into its characters: no byte
// of one, a Shift_JIS trail byte 0x5C least of all, ends the name or stands as a token alone.
TEST(LineLexer, TakesANameOutsideAsciiWholeInEachLocalEncoding)
{
    // The lambda runs once for each name forEachLocalName gives. size is the name's byte length,
    // so each later column is offset by it: "<" at size, then "*" at size + 4, after the blank.
    // count_to_word_boundary must give the whole name back even with a backslash after it. A name
    // right after #define makes the line no define directive, as with "#definex" in the predicate
    // tests.
    xantest::forEachLocalName([](std::string const& local) {
        int const size = static_cast<int>(local.size());
        EXPECT_EQ(lex(local + "<T> *" + local), (TokenList{{local, 0},
                                                           {"<", size},
                                                           {"T", size + 1},
                                                           {">", size + 2},
                                                           {"*", size + 4},
                                                           {local, size + 5}}));
        EXPECT_EQ(Zparse::count_to_word_boundary(local + "\\", 0), local.size());
        EXPECT_TRUE(Zparse::match_token_is_identifier(local));
        EXPECT_FALSE(Zparse::match_hash_define_directive("#define" + local));
    });
    // Checks that name 3, in its Shift_JIS form, holds a 0x5C byte, so the trail-byte case
    // described above is really present in the data.
    EXPECT_NE(xantest::iconvText(xantest::namesOutsideAscii[3], "SHIFT_JIS", "UTF-8").find('\\'),
              std::string::npos);
}

// A line is divided by the characters of the local encoding: a Shift_JIS half-width katakana is a
// word character of one byte, a Shift_JIS trail 0x5C ends no literal, and a lead without its
// trail, or a byte that begins no UTF-8 sequence, is a token of its own.
TEST(LineLexer, DividesALineByTheCharactersOfTheLocalEncoding)
{
    // Each row gives the locale name and the local encoding that ScopedRunLocale sets for that
    // row, the line, and the tokens expected under that setting.
    struct Case {
        char const* language;
        ExtendedCharEncoding local;
        char const* line;
        TokenList tokens;
    } const cases[] = {
        {"ja_JP.PCK", eceSJIS, "\xb6\xc0<T>", {{"\xb6\xc0", 0}, {"<", 2}, {"T", 3}, {">", 4}}},
        {"ja_JP.PCK", eceSJIS, "B\xb1ox5 \xb1\xb2ox5", {{"B\xb1ox5", 0}, {"\xb1\xb2ox5", 6}}},
        {"ja_JP.PCK",
         eceSJIS,
         "Data\xc3\xde\xb0\xc0\x8c\x5e x",
         {{"Data\xc3\xde\xb0\xc0\x8c\x5e", 0}, {"x", 11}}},
        {"ja_JP.PCK",
         eceSJIS,
         "s = \"\x95\x5c\"; x",
         {{"s", 0}, {"=", 2}, {"\"\x95\x5c\"", 4}, {";", 8}, {"x", 10}}},
        {"ja_JP.PCK",
         eceSJIS,
         "f('\x83\x5c', \"\\\x94\x5c\")",
         {{"f", 0}, {"(", 1}, {"'\x83\x5c'", 2}, {",", 6}, {"\"\\\x94\x5c\"", 8}, {")", 13}}},
        {"ja_JP.PCK", eceSJIS, "x \x82 y", {{"x", 0}, {"\x82", 2}, {"y", 4}}},
        {"ja_JP.eucJP",
         eceNone,
         "x\xa4<int>",
         {{"x", 0}, {"\xa4", 1}, {"<", 2}, {"int", 3}, {">", 6}}},
        {"ja_JP.eucJP", eceNone, "Zox5\xe9 {", {{"Zox5", 0}, {"\xe9", 4}, {"{", 6}}},
        {"ja_JP.eucJP",
         eceNone,
         "\x8f<\x8e\xe0",
         {{"\x8f", 0}, {"<", 1}, {"\x8e", 2}, {"\xe0", 3}}},
        {"ja_JP.eucJP",
         eceNone,
         "\x8e\xb6\xa4\xa2\x8f\xa1\xa1x",
         {{"\x8e\xb6\xa4\xa2\x8f\xa1\xa1x", 0}}},
        {"C.UTF-8",
         eceNone,
         "Zox5\xe9\xe6\x97\xa5 x",
         {{"Zox5", 0}, {"\xe9", 4}, {"\xe6\x97\xa5", 5}, {"x", 9}}},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(std::string(row.language) + " " +
                     testing::PrintToString(std::string(row.line)));
        // Declared inside the loop body, so each row's locale setting lasts for that iteration
        // only.
        xantest::ScopedRunLocale const run(row.language, row.local);
        EXPECT_EQ(lex(row.line), row.tokens);
    }
}

// The table is built first; without it "<<=" would split into single characters, as the punctuator
// table test shows.
TEST(LineLexer, ReplacesWhatTheVectorsHeldAndSplitIntoTokensDropsColumns)
{
    scannertest::ensureLexTable();
    std::vector<std::string> tokens{"old", "older"};
    std::vector<int> columns{7};
    // The output vectors are replaced, not appended to: a blank line leaves both empty even though
    // they held stale entries.
    Zparse::split_line_into_tokens_and_positions("   ", tokens, columns);
    EXPECT_TRUE(tokens.empty());
    EXPECT_TRUE(columns.empty());
    // split_into_tokens gives the same texts with no columns.
    EXPECT_EQ(Zparse::split_into_tokens("a<<=b"), (std::vector<std::string>{"a", "<<=", "b"}));
}

TEST(LineLexer, SplitsAVeryLongLineInLinearTime)
{
    // 200000 copies of "a+" give 400000 one-character tokens. The last "+" starts at column 2 ×
    // 200000 − 1 = 399999.
    std::string line;
    for (int i = 0; i < 200000; ++i)
        line += "a+";
    TokenList const tokens = lex(line);
    ASSERT_EQ(tokens.size(), 400000u);
    EXPECT_EQ(tokens.back(), (std::pair<std::string, int>{"+", 399999}));
}

// count_to_word_boundary(text, pos) gives the length of the run from pos of characters of the same
// kind. From position 1 in "abc+d" the letters "bc" give 2. In "+-*x" the punctuation "+-*" gives
// 3. A blank ends the run.
TEST(WordBoundary, MeasuresWordRunsAndPunctuationRuns)
{
    EXPECT_EQ(Zparse::count_to_word_boundary("", 0), 0u);
    EXPECT_EQ(Zparse::count_to_word_boundary("abc+d", 0), 3u);
    EXPECT_EQ(Zparse::count_to_word_boundary("abc+d", 1), 2u);
    EXPECT_EQ(Zparse::count_to_word_boundary("+-*x", 0), 3u);
    EXPECT_EQ(Zparse::count_to_word_boundary("+- x", 0), 2u);
    // The character at the position is not tested for white space.
    EXPECT_EQ(Zparse::count_to_word_boundary("\r+=", 0), 3u);
    // After the first character a carriage return does end the run, so only the "+" is counted.
    EXPECT_EQ(Zparse::count_to_word_boundary("+\r", 0), 1u);
}

// The first character picks the quote, so the other kind of quote inside does not close it. A
// backslash escapes the next character, so in "\"a\\\\\"x" the doubled backslash escapes itself
// and the quote after it closes. With no closing quote the literal runs to the end of the text.
TEST(QuotedLiteral, EndsAtTheFirstUnescapedQuoteOrRunsToTheEnd)
{
    struct Case {
        char const* text;
        char const* literal;
    } const cases[] = {
        {"'", "'"},
        {"\"", "\""},
        {"\"ab\"cd", "\"ab\""},
        {"'a\\'b'c", "'a\\'b'"},
        {"\"a'b\"", "\"a'b\""},
        {"'a\"b'", "'a\"b'"},
        {"\"abc", "\"abc"},
        {"\"ab\\", "\"ab\\"},
        {"\"a\\\\\"x", "\"a\\\\\""},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zparse::extract_quoted_literal(row.text), row.literal);
    }
}

// A literal starts with a digit or a full stop, and anything else gives "". A suffix is not taken,
// so "10UL" gives "10". A hexadecimal float stops at its point ("0x1.8p3" gives "0x1"). An "e",
// with an optional sign, is taken as the exponent even with no digits after it, which is why
// ".end" gives ".e" and "1e+x" gives "1e+". A second full stop ends the number, so "1..2" gives
// "1.".
TEST(NumberLiteral, TakesTheLiteralAtTheFrontOfTheText)
{
    struct Case {
        char const* text;
        char const* number;
    } const cases[] = {
        {"0x", "0x"},       {"0X1f;", "0X1f"}, {"0xg", "0x"},    {"0x1FUL", "0x1F"},
        {"0x1.8p3", "0x1"}, {"0", "0"},        {"123", "123"},   {"08", "08"},
        {"10UL", "10"},     {"1.5f", "1.5"},   {"12.5", "12.5"}, {"1. ", "1."},
        {"1.e5", "1.e5"},   {"1..2", "1."},    {".5;", ".5"},    {".x", "."},
        {".*", "."},        {". ", "."},       {".", "."},       {".end", ".e"},
        {"1e", "1e"},       {"1e+", "1e+"},    {"1e;", "1e"},    {"1ex", "1e"},
        {"1e+x", "1e+"},    {"1E-5", "1E-5"},  {"x1", ""},       {"e5", ""},
        {"_1", ""},         {"\"", ""},        {" ", ""},        {"", ""},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zparse::extract_number_literal(row.text), row.number);
    }
}

// The split is made only when "#" is at column 0, followed by optional blanks, then exactly
// "include", then a "<" … ">" pair; blanks inside the brackets are allowed. consumed is the index
// just past ">": 13 for "#include<a.h>", and 14 when a comment or a second header follows. Any
// other text gives empty vectors and consumed 0.
TEST(IncludeDirective, SplitsTheAngleBracketFormIntoThreeTokens)
{
    struct Case {
        char const* text;
        std::vector<std::string> tokens;
        std::vector<int> columns;
        int consumed;
    } const cases[] = {
        {"#include <stdio.h>", {"#", "include", "<stdio.h>"}, {0, 1, 9}, 18},
        {"# include <a.h>", {"#", "include", "<a.h>"}, {0, 2, 10}, 15},
        {"#include<a.h>", {"#", "include", "<a.h>"}, {0, 1, 8}, 13},
        {"#include <a.h>  // c", {"#", "include", "<a.h>"}, {0, 1, 9}, 14},
        {"#include <a.h> <b.h>", {"#", "include", "<a.h>"}, {0, 1, 9}, 14},
        {"#include <>", {"#", "include", "<>"}, {0, 1, 9}, 11},
        {"#\tinclude\t<a b>", {"#", "include", "<a b>"}, {0, 2, 10}, 15},
        {"#include \"a.h\"", {}, {}, 0},
        {"#include", {}, {}, 0},
        {"#include   ", {}, {}, 0},
        {"#include <a.h", {}, {}, 0},
        {"#includes <a.h>", {}, {}, 0},
        {"#include_next <a.h>", {}, {}, 0},
        {"#include NAME", {}, {}, 0},
        {"#", {}, {}, 0},
        {"#   ", {}, {}, 0},
        {"#define X", {}, {}, 0},
        {" #include <a.h>", {}, {}, 0},
        {"", {}, {}, 0},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.text);
        // The seeded values prove that a rejected line overwrites them rather than leaving them as
        // they were.
        int consumed = 99;
        std::vector<std::string> tokens{"stale"};
        std::vector<int> columns{42};
        Zparse::split_angle_include_directive(row.text, consumed, tokens, columns);
        EXPECT_EQ(tokens, row.tokens);
        EXPECT_EQ(columns, row.columns);
        EXPECT_EQ(consumed, row.consumed);
    }
}

TEST(PunctuatorTable, HoldsTheEighteenRowsInOrder)
{
    auto const saved = Zparse::lex_table;
    Zparse::lex_table.clear();
    // Without the table every punctuator is one character long.
    EXPECT_EQ(Zparse::split_into_tokens("a<<=b"),
              (std::vector<std::string>{"a", "<", "<", "=", "b"}));
    // initialise_Zparse rebuilds the table from nothing. The rows below are keyed by first
    // character, and full stop appears twice: first with "..", later with "*" and "..".
    Zparse::initialise_Zparse();
    struct Row {
        char first;
        std::vector<std::string> continuations;
    } const rows[] = {
        {'.', {".."}},
        {'!', {"="}},
        {'=', {"="}},
        {'/', {"=", "/", "*"}},
        {'*', {"="}},
        {'~', {"="}},
        {'^', {"="}},
        {'&', {"=", "&"}},
        {'|', {"=", "|"}},
        {'+', {"=", "+"}},
        {'#', {"#"}},
        {':', {":", ">"}},
        {'?', {"?=", "?(", "?/", "?)", "?'", "?<", "?!", "?>", "?-"}},
        {'%', {":%:", "=", ">", ":"}},
        {'.', {"*", ".."}},
        {'<', {"<=", "<", "=", "%", ":"}},
        {'>', {">=", ">", "="}},
        {'-', {"=", "-", ">*", ">"}},
    };
    ASSERT_EQ(Zparse::lex_table.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        Zparse::lex_table_row const& row = Zparse::lex_table[i];
        EXPECT_EQ(row.first_char, rows[i].first);
        // Checks that each row's stored count agrees with the length of its own list of
        // continuations.
        EXPECT_EQ(row.num_continuations, static_cast<int>(row.continuations.size()));
        EXPECT_EQ(row.continuations, rows[i].continuations);
    }
    Zparse::lex_table = saved;
}

// Each expected token is the longest punctuator its row allows: "%:%:" rather than "%:". With
// "x).*" the ".*" comes from the second full-stop row, because the first holds only "..". That
// first row's ".." gives "...". A full stop that nothing fits stays "." alone.
TEST(PunctuatorTable, GivesTheLongestPunctuatorOfARowAndTriesTheSecondFullStopRow)
{
    TokenList const expected[] = {
        {{"%:%:", 0}},
        {{"x", 0}, {")", 1}, {".*", 2}},
        {{"x", 0}, {")", 1}, {"...", 2}},
        {{"x", 0}, {")", 1}, {".", 2}},
        {{"~=", 0}},
        {{"?\?/", 0}},
    };
    char const* lines[] = {"%:%:", "x).*", "x)...", "x).", "~=", "?\?/"};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(lex(lines[i]), expected[i]);
    }
}

}  // namespace
