/*
 * Tests that U_NumberRangeList adds the numbers and ranges in a comma-separated text to the end of
 * a caller's vector, either through parseRangeList or by stream extraction. Each vector starts out
 * holding a value, so the checks show that parsing appends and does not replace. An over-large
 * range is cut to 20000 numbers and a warning goes to standard error. Many short ranges read into
 * one list must not reallocate it at every word.
 */
#include "foundation/U_NumberRangeList.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <sstream>

namespace {

// Gives every integer from from to to inclusive, so numbers(0, 5) has six entries; callers keep to
// at or above from.
std::vector<int> numbers(int from, int to)
{
    std::vector<int> result(static_cast<std::size_t>(to - from + 1));
    std::iota(result.begin(), result.end(), from);
    return result;
}

// Concatenation: a is taken by value, so the copy itself is extended and returned.
std::vector<int> operator+(std::vector<int> a, std::vector<int> const& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(NumberRangeListTest, ReadsNumbersAndRanges)
{
    // The table sets out the rules. A missing number reads as 0, so ",5" gives 0, 5 and "-5" gives
    // 0 to 5. A reversed range is listed upward. A number too large for int reads as 0. Text after
    // a range's end starts a new entry, as "3-7x9" shows.
    struct Case {
        char const* text;
        std::vector<int> expected;
    } const cases[] = {
        {"3,7-9", {3, 7, 8, 9}},
        {"7-9,3", {7, 8, 9, 3}},
        {"9-7", {7, 8, 9}},
        {"5,5", {5, 5}},
        {"1-1", {1}},
        {"5,", {5}},
        {",5", {0, 5}},
        {"5,,6", {5, 0, 6}},
        {"-5", numbers(0, 5)},
        {"5-", numbers(0, 5)},
        {"3-7-9", numbers(3, 7) + std::vector<int>{9}},
        {"3-7x9", numbers(3, 7) + std::vector<int>{9}},
        {"5--7", numbers(0, 5) + std::vector<int>{7}},
        {"99999999999", {0}},
        {"2147483647-2147483645", {2147483645, 2147483646, INT_MAX}},
        {"", {}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        // The -1 placed first proves the parser appends after what is already there and never
        // clears the vector.
        std::vector<int> target{-1};
        U_NumberRangeList(target).parseRangeList(c.text);
        EXPECT_EQ(target, std::vector<int>{-1} + c.expected);
    }
}

TEST(NumberRangeListTest, TruncatesRangesLongerThanTwentyThousand)
{
    // A range of 20001 numbers passes whole, but a larger one is cut to its low end up to 20000. A
    // reversed range is reported in its upward form, so "30000-1" warns about 1-30000.
    struct Case {
        char const* text;
        std::size_t count;
        char const* warning;
    } const cases[] = {
        {"1-20001", 20001, ""},
        {"1-20002", 20000,
         "\n\nWARNING: configured number range 1-20002 is too large.\n"
         "WARNING: Will truncate range to 1-20000.\n\n\n"},
        {"30000-1", 20000,
         "\n\nWARNING: configured number range 1-30000 is too large.\n"
         "WARNING: Will truncate range to 1-20000.\n\n\n"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> target;
        // The whole warning text is compared, blank lines included; the empty text for 1-20001
        // means nothing at all was written.
        testing::internal::CaptureStderr();
        U_NumberRangeList(target).parseRangeList(c.text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
        ASSERT_EQ(target.size(), c.count);
        EXPECT_EQ(target.front(), 1);
        EXPECT_EQ(target.back(), static_cast<int>(c.count));
    }
}

TEST(NumberRangeListTest, StreamReadsOneWordPerExtraction)
{
    // Each extraction reads one whitespace-separated word. The first takes 1-3 and the second
    // takes 4. The third finds only the newline, fails the stream and adds nothing.
    std::istringstream in("  1-3 4\n");
    std::vector<int> target;
    in >> U_NumberRangeList(target);
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3}));
    in >> U_NumberRangeList(target) >> U_NumberRangeList(target);
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(in.fail());
}

// Room reserved for each range alone copied the whole list at every word: thousands of short
// ranges read into one list took quadratic time.
TEST(NumberRangeListTest, ManyShortRangesGrowTheListGeometrically)
{
    std::vector<int> target;
    int reallocations = 0;
    for (int i = 0; i < 100000; ++i) {
        std::size_t const capacity = target.capacity();
        U_NumberRangeList(target).parseRangeList("1-1");
        // Counts each parse that moved the vector to a new buffer. With geometric growth, 100000
        // appends take about log2(100000), near 17, reallocations, which is within the bound of
        // 20.
        reallocations += target.capacity() != capacity;
    }
    EXPECT_EQ(target, std::vector<int>(100000, 1));
    EXPECT_LE(reallocations, 20);
    // A three-number range after the loop checks that the whole range is still appended, in order.
    U_NumberRangeList(target).parseRangeList("5-7");
    EXPECT_EQ(std::vector<int>(target.end() - 3, target.end()), numbers(5, 7));
}

}  // namespace
