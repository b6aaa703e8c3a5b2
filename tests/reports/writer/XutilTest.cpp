/*
 * Tests the report utility functions: rounding, splitting a number into whole part and hundredths,
 * locale-independent number formatting, splitting a list at separators outside quotes, global
 * replacement, and making link targets from titles. Each test is table-driven or a short list of
 * direct expectations. One test switches the process to a decimal-comma locale for its scope.
 */
#include "WriterFixture.h"

#include "reports/writer/Xutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

TEST(XutilTest, RoundsHalvesAwayFromZero)
{
    struct Case {
        double x;
        int rounded;
    };
    // Halves go away from zero in both directions. Values beyond the int range clamp to its
    // limits, and NaN and negative zero both give 0.
    Case const cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {2.4999, 2},
        {-0.5, -1},
        {0.0, 0},
        {-0.0, 0},
        {9.45, 9},
        {-9.45, -9},
        {std::nextafter(0.5, 0.0), 1},
        {1e300, 2147483647},
        {-1e300, -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Xutil::Round(c.x), c.rounded);
    }
}

TEST(XutilTest, SplitsWholePartAndHundredthsWithoutRounding)
{
    struct Case {
        double x;
        unsigned whole;
        unsigned hundredths;
    };
    Case const cases[] = {{2.759, 2, 75}, {12.3, 12, 30}, {1.15, 1, 14},  {0.29, 0, 28},
                          {3.0, 3, 0},    {0.999, 0, 99}, {100.0, 100, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.x);
        // The outputs start at 7 so that each case shows they were overwritten. Splitting
        // truncates: 1.15 and 0.29 are stored just below their decimal values, so their hundredths
        // come out as 14 and 28, while 12.3 gives 30.
        unsigned whole = 7;
        unsigned hundredths = 7;
        Xutil::splitDouble(c.x, whole, hundredths);
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(hundredths, c.hundredths);
    }
}

TEST(XutilTest, FormatsNumbersInTheCLocale)
{
    writertest::ScopedDecimalCommaLocale const comma;
    // The test stops when no comma locale could be made, since the checks below would prove
    // nothing under the C locale.
    ASSERT_TRUE(comma.active()) << "no locale with a decimal comma could be made";
    // The decimal point stays a point under the comma locale. Three decimals are followed by a
    // space, and the int 7 is written as "7.000 ".
    EXPECT_EQ(Xutil::format_3dp(2.5), "2.500 ");
    EXPECT_EQ(Xutil::format_3dp(-1.25), "-1.250 ");
    EXPECT_EQ(Xutil::format_3dp(7), "7.000 ");
    EXPECT_EQ(Xutil::format_3dp(0.05), "0.050 ");
    EXPECT_EQ(Xutil::U_StringOfInt(-12345), "-12345");
    EXPECT_EQ(Xutil::U_StringOfInt(0), "0");
}

TEST(XutilTest, SplitsTermsAtSeparatorsOutsideQuotes)
{
    struct Case {
        std::string separators;
        std::string text;
        std::vector<std::string> terms;
    };
    // Empty terms are dropped, including an empty quoted one, and empty separators give no terms
    // at all. Quotes are removed wherever they sit, so ab"c,d"e becomes the one term abc,de. A
    // backslash before a quote keeps the quote and is itself dropped, a backslash before anything
    // else stays, and an unclosed quote runs to the end of the text.
    Case const cases[] = {
        {",", "", {}},
        {"", "a,b", {}},
        {",", ",,,", {}},
        {",", "a,,b,", {"a", "b"}},
        {",", "\"a,b\",c", {"a,b", "c"}},
        {",", "\"\",x", {"x"}},
        {",", "ab\"c,d\"e,f", {"abc,de", "f"}},
        {",", "a\\\"b", {"a\"b"}},
        {",", "\"a\\\"b,c\"", {"a\"b,c"}},
        {",", "a\\b", {"a\\b"}},
        {",", "\"ab\\\"", {"ab\\"}},
        {",", "\"open,rest", {"open,rest"}},
        {",;", "a;b,c", {"a", "b", "c"}},
        {",", "a\\", {"a\\"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Xutil::split_string_allowing_specific_quoted_terms(c.separators, c.text, '"'),
                  c.terms);
    }
}

TEST(XutilTest, ReplacesGloballyWithoutSearchingInsertedText)
{
    struct Case {
        std::string text;
        std::string search;
        std::string replacement;
        std::string result;
    };
    // The scan goes left to right without overlap and never searches what it inserted. "aaa" with
    // "aa" gives "ba", and "&" replaced by "&amp;" does not grow again. Removing "ab" from "aabb"
    // leaves "ab", because the join left by the removal is not searched. An empty search string
    // changes nothing.
    Case const cases[] = {
        {"", "a", "b", ""},       {"abc", "", "x", "abc"},
        {"aaa", "aa", "b", "ba"}, {"a&b&", "&", "&amp;", "a&amp;b&amp;"},
        {"abab", "ab", "", ""},   {"aabb", "ab", "", "ab"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        Xutil::Global_Replace(text, c.search, c.replacement);
        EXPECT_EQ(text, c.result);
    }
}

TEST(XutilTest, LinkTargetLowersAndJoinsWithUnderscores)
{
    std::string const title = "Comply Appendix B.2 Analysis Options";
    // Each blank becomes one underscore and letters are lowered, while other characters stay as
    // they are. The title is checked again to show the argument is left unchanged. Text after an
    // embedded NUL is dropped, and To_Lower leaves bytes above 0x7F alone.
    EXPECT_EQ(Xutil::link_target(title), "comply_appendix_b.2_analysis_options");
    EXPECT_EQ(title, "Comply Appendix B.2 Analysis Options");
    EXPECT_EQ(Xutil::link_target("NoBlanks"), "noblanks");
    EXPECT_EQ(Xutil::link_target("a   b"), "a___b");
    EXPECT_EQ(Xutil::link_target("C++ Code"), "c++_code");
    EXPECT_EQ(Xutil::link_target(std::string("Ab\0Cd", 5)), "ab");
    EXPECT_EQ(Xutil::To_Lower("\xC6\xFC"
                              "ABC"),
              "\xC6\xFC"
              "abc");
}
