/*
 * Pins down the scanner's text helpers from Zgen and Zparse, mostly through tables of input and
 * expected result. Each row runs under SCOPED_TRACE so that a failure names its input. Most cases
 * are edge cases: empty text, empty separators or sets, limits and positions out of range, and
 * text a naive loop would search again. Only the file comparison uses the file system, and only
 * the lowering test changes the process locale, which it restores at the end.
 */
#include "support/TestFiles.h"
#include "template_usage/scanner/Zgen.h"
#include "template_usage/scanner/Zparse.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <clocale>

namespace {

using Fields = std::vector<std::string>;

TEST(Image, WritesTheDecimalTextWithoutFill)
{
    EXPECT_EQ(Zgen::Image(0), "0");
    EXPECT_EQ(Zgen::Image(-5), "-5");
    EXPECT_EQ(Zgen::Image(120), "120");
    // The most negative long is written in full, matching what std::to_string gives.
    EXPECT_EQ(Zgen::Image(LONG_MIN), std::to_string(LONG_MIN));
}

TEST(Trims, RemoveTheRunsOfSetCharactersAtEitherEnd)
{
    struct Case {
        std::string text, right, left, both;
    } const cases[] = {
        {"", "", "", ""},
        {"   ", "", "   ", ""},
        {"ab  ", "ab", "ab  ", "ab"},
        {"  ab", "  ab", "ab", "ab"},
        {" a b ", " a b", "a b ", "a b"},
        {"\tab\t", "\tab\t", "\tab\t", "\tab\t"},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zgen::Rtrim(row.text, " "), row.right);
        EXPECT_EQ(Zgen::Ltrim(row.text, " "), row.left);
        EXPECT_EQ(Zgen::Trim(row.text, " "), row.both);
    }
    EXPECT_EQ(Zgen::Trim("\t x\t", " \t"), "x");
    // An empty set trims nothing.
    for (std::string const text : {"", "  a ", "\t"}) {
        EXPECT_EQ(Zgen::Rtrim(text, ""), text);
        EXPECT_EQ(Zgen::Ltrim(text, ""), text);
        EXPECT_EQ(Zgen::Trim(text, ""), text);
    }
    // Every byte of the set counts, a NUL byte included.
    std::string const nul("\0a\0", 3);
    EXPECT_EQ(Zgen::Trim(nul, std::string("\0", 1)), "a");
}

TEST(GlobalReplace, ReplacesFromLeftToRightWithoutSearchingTheReplacementAgain)
{
    // The search resumes after each inserted replacement, so "abb" with ab→a gives "ab", not "a",
    // and "xyx" with x→xx gives "xxyxx"; an empty search string leaves the text as it is.
    struct Case {
        std::string text, search, replacement, result;
    } const cases[] = {
        {"a<>b<>", "<>", "", "ab"}, {"aaaa", "aa", "b", "bb"},   {"abb", "ab", "a", "ab"},
        {"x", "x", "xx", "xx"},     {"ab", "", "c", "ab"},       {"", "a", "b", ""},
        {"ab", "abc", "x", "ab"},   {"xyx", "x", "xx", "xxyxx"},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text + " / " + row.search);
        std::string text = row.text;
        Zgen::Global_Replace(text, row.search, row.replacement);
        EXPECT_EQ(text, row.result);
    }
}

TEST(LowerCase, LowersAToZOnlyWhateverTheLocale)
{
    EXPECT_EQ(Zgen::ustring_lower("0X1F"), "0x1f");
    EXPECT_EQ(Zgen::ustring_lower("09 +-_[]@`{"), "09 +-_[]@`{");
    EXPECT_EQ(Zgen::ustring_lower(""), "");
    std::string const old = std::setlocale(LC_ALL, nullptr);
    // Under a Turkish or Latin-1 locale tolower would change these bytes; the scanner must not.
    for (char const* name : {"tr_TR.ISO-8859-9", "de_DE.ISO-8859-1", "C.UTF-8"}) {
        std::setlocale(LC_ALL, name);
        EXPECT_EQ(Zgen::ustring_lower("I\xc0\xdd\xde"), "i\xc0\xdd\xde");
    }
    // Restores the locale read before the loop, so later tests run under it.
    std::setlocale(LC_ALL, old.c_str());
}

TEST(ExpandTabs, PutsEachTabUpToTheNextStop)
{
    // "abcdefgh\t" already sits on a stop, so its tab runs on to the next stop at 16; a vertical
    // tab or a form feed is left alone.
    struct Case {
        std::string text, result;
    } const cases[] = {
        {"", ""},
        {"no tab", "no tab"},
        {"\tx", "        x"},
        {"ab\tc", "ab      c"},
        {"abcdefgh\t", "abcdefgh        "},
        {"a\tb\tc", "a       b       c"},
        {"\t\t", std::string(16, ' ')},
        {"a\vb", "a\vb"},
        {"a\fb", "a\fb"},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zgen::Expand_Tabs(row.text, 8), row.result);
    }
    // A width of 1 or 0 turns each tab into one space.
    EXPECT_EQ(Zgen::Expand_Tabs("a\tb", 4), "a   b");
    EXPECT_EQ(Zgen::Expand_Tabs("a\tb", 1), "a b");
    EXPECT_EQ(Zgen::Expand_Tabs("a\tb", 0), "a b");
}

TEST(FilesAreSame, ComparesCanonicalNames)
{
    xantest::TempDir dir;
    xantest::writeFile(dir.file("src/a.c"), "x");
    ASSERT_EQ(::symlink(dir.file("src").c_str(), dir.file("link").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("src/a.c").c_str(), dir.file("alink.c").c_str()), 0);
    xantest::ScopedCwd cwd(dir.path());
    EXPECT_TRUE(Zgen::files_are_same("src/a.c", "./src/../src/a.c"));
    EXPECT_TRUE(Zgen::files_are_same("a.c", "./a.c"));
    // A symlinked directory in the path is resolved. A symlink naming the file itself compares
    // unequal to its target, and names under the missing x never match, even when they differ only
    // by "./".
    EXPECT_TRUE(Zgen::files_are_same("link/a.c", "src/a.c"));
    EXPECT_FALSE(Zgen::files_are_same("alink.c", "src/a.c"));
    EXPECT_FALSE(Zgen::files_are_same("x/a.c", "x/./a.c"));
}

TEST(SplitStringSimple, CutsAtTheSeparatorUpToTheLimit)
{
    // A limit of -1 means no limit, 0 or any other negative gives no fields, and a positive n
    // gives at most n fields with the rest in the last. An empty separator splits into single
    // characters and adds a trailing empty field when the limit exceeds the length ("abc" with 4
    // gives a, b, c, ""). Empty text gives one empty field, except with an empty separator and -1,
    // which give none.
    struct Case {
        std::string separator, text;
        int limit;
        Fields fields;
    } const cases[] = {
        {",", "a,b", 0, {}},
        {",", "a,b", -2, {}},
        {",", "a,b", INT_MIN, {}},
        {",", "a,b", 1, {"a,b"}},
        {",", "", 1, {""}},
        {"", "", 1, {""}},
        {",", ",,", -1, {"", "", ""}},
        {"xx", "xxx", -1, {"", "x"}},
        {",", "a,b,c,d", 2, {"a", "b,c,d"}},
        {",", "", -1, {""}},
        {",", "a,b,", -1, {"a", "b", ""}},
        {",", "abc", -1, {"abc"}},
        {",", "a,b,c", 3, {"a", "b", "c"}},
        {",", "a,b,c", 7, {"a", "b", "c"}},
        {"", "abc", -1, {"a", "b", "c"}},
        {"", "", -1, {}},
        {"", "abc", 2, {"a", "bc"}},
        {"", "abc", 3, {"a", "b", "c"}},
        {"", "abc", 4, {"a", "b", "c", ""}},
        {"", "abc", 9, {"a", "b", "c", ""}},
        {"", "", 2, {""}},
        {"AB", "xabyABz", -1, {"xaby", "z"}},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.separator + " | " + row.text + " | " + std::to_string(row.limit));
        EXPECT_EQ(Zgen::split_string_simple(row.separator, row.text, row.limit), row.fields);
    }
}

TEST(Search, FindsTheFirstEqualTextInTheRange)
{
    Fields const list{"a", "B", "b", "bb", "b"};
    // The range includes both ends and is cut to the list. A start after the end, or past the
    // list, gives -1, and matching is exact, case included.
    EXPECT_EQ(Zgen::search(list, "b", 3, 2), -1);
    EXPECT_EQ(Zgen::search({}, "b", 1, 0), -1);
    EXPECT_EQ(Zgen::search(list, "b", 2, 2), 2);
    EXPECT_EQ(Zgen::search(list, "b", 3, 3), -1);
    EXPECT_EQ(Zgen::search(list, "b", 0, 4), 2);
    EXPECT_EQ(Zgen::search(list, "b", 3, 4), 4);
    EXPECT_EQ(Zgen::search(list, "A", 0, 4), -1);
    // Positions outside the list: the part inside it is searched.
    EXPECT_EQ(Zgen::search(list, "a", -5, 100), 0);
    EXPECT_EQ(Zgen::search(list, "b", 3, INT_MAX), 4);
    EXPECT_EQ(Zgen::search(list, "a", 5, 9), -1);
    EXPECT_EQ(Zgen::search({}, "a", -1, 3), -1);
    EXPECT_EQ(Zgen::search(list, "a", INT_MIN, -1), -1);
}

TEST(CharacterSplitting, SplitsAtEverySeparatorOrAtRunsOfIt)
{
    // A single trailing separator adds no empty field, so "a," gives one field and "a,," gives
    // two. split_on_char_sequence also merges each run of separators, and a leading run still
    // yields one empty field.
    struct Case {
        std::string text;
        Fields precise, sequence;
    } const cases[] = {
        {"a,b,c", {"a", "b", "c"}, {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}, {"a", "b"}},
        {",a", {"", "a"}, {"", "a"}},
        {",,a", {"", "", "a"}, {"", "a"}},
        {"a,", {"a"}, {"a"}},
        {"a,,", {"a", ""}, {"a"}},
        {",", {""}, {""}},
        {",,", {"", ""}, {""}},
        {"abc", {"abc"}, {"abc"}},
        {"", {}, {}},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zparse::split_on_char_precise(row.text, ','), row.precise);
        EXPECT_EQ(Zparse::split_on_char_sequence(row.text, ','), row.sequence);
    }
}

TEST(CharacterSplitting, ExtractsBetweenTheFirstOpeningAndTheFirstClosingAfterIt)
{
    // With no closing after the opening, the rest of the text is returned, and with no opening,
    // nothing. A closing before the first opening is passed over, and nesting is not tracked, so
    // "(a(b)c)" gives "a(b".
    struct Case {
        std::string text, result;
    } const cases[] = {
        {"f(x, y) + 1", "x, y"}, {"f()", ""},        {"f(abc", "abc"}, {"abc)", ""},
        {"a)b(c)d", "c"},        {"(a(b)c)", "a(b"}, {"", ""},
    };
    for (Case const& row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Zparse::extract_string_between(row.text, '(', ')'), row.result);
    }
    // With one character as both delimiters, the text between its first two occurrences is
    // returned.
    EXPECT_EQ(Zparse::extract_string_between("x|ab|cd|", '|', '|'), "ab");
}

}  // namespace
