/*
 * Tests the two list options. C_OptionIntList parses each word as comma-separated numbers and
 * ranges, appends them in the order written, and shows them with consecutive runs folded into
 * ranges. C_OptionStringList stores each word as one entry and shows each entry followed by ", ".
 * Both hand out a terminated array that stays the same until the list changes: -1 ends the int
 * array and a null pointer ends the text array. Assignments and swaps move values but keep the
 * name, reset empties the list and clears the set flag, and a missing value raises
 * C_ValueExpectedException.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionTestSupport.h"
#include "frame/C_CmdArgExceptions.h"
#include "options/C_OptionIntList.h"
#include "options/C_OptionTextList.h"

using optiontest::giveAttached;
using optiontest::giveFollowing;
using optiontest::texts;

namespace {

// Copies the list through its iterators, keeping order and duplicates.
std::vector<int> numbers(C_OptionIntList const& option)
{
    return std::vector<int>(option.begin(), option.end());
}

// Holds the words given one per call, the list expected from them, and the text expected from
// getValueRepresentation.
struct IntListCase {
    std::vector<std::string> words;
    std::vector<int> list;
    std::string shown;
};

TEST(OptionIntListTest, EveryWordAddsItsNumbersAndRanges)
{
    // Ranges are stored ascending even when written backwards. An empty item between commas counts
    // as 0, and order and duplicates are kept. Only ascending consecutive values are folded:
    // {3,2,1} stays "3 2 1", while {1,3,4,5,7} shows as "1 3-5 7".
    IntListCase const cases[] = {
        {{}, {}, ""},
        {{"4"}, {4}, "4"},
        {{"1,3-5", "7"}, {1, 3, 4, 5, 7}, "1 3-5 7"},
        {{"9-7"}, {7, 8, 9}, "7-9"},
        // A leading "-" opens a range whose empty lower end counts as 0.
        {{"-5"}, {0, 1, 2, 3, 4, 5}, "0-5"},
        {{"1,,2"}, {1, 0, 2}, "1 0 2"},
        {{"5,1-3"}, {5, 1, 2, 3}, "5 1-3"},
        {{"3,2,1"}, {3, 2, 1}, "3 2 1"},
        {{"1,1"}, {1, 1}, "1 1"},
        {{"1-3,5,7-8"}, {1, 2, 3, 5, 7, 8}, "1-3 5 7-8"},
        {{"="}, {}, ""},
        {{"2", "1"}, {2, 1}, "2 1"},
    };
    for (IntListCase const& c : cases) {
        std::string trace;
        for (std::string const& word : c.words) {
            trace += "'" + word + "' ";
        }
        // Labels any failure with the words that were given.
        SCOPED_TRACE(trace);
        C_OptionIntList option("only");
        for (std::string const& word : c.words) {
            giveFollowing(option, {word});
        }
        EXPECT_EQ(numbers(option), c.list);
        EXPECT_EQ(option.getValueRepresentation(), c.shown);
        EXPECT_EQ(option.empty(), c.list.empty());
    }
}

TEST(OptionIntListTest, AttachedAndFollowingWordsAreRead)
{
    C_OptionIntList option("nomsg");
    // As with the other options, an attached "=" is dropped before parsing.
    giveAttached(option, "=1-2");
    giveAttached(option, "4");
    giveFollowing(option, {"6"});
    EXPECT_EQ(numbers(option), (std::vector<int>{1, 2, 4, 6}));
}

// Worked example: 0-20000 holds 20001 values and is kept whole. 5-30000 is cut to 20000 values,
// from 5 to 20004. The message written to standard error is captured so it stays out of the test
// output; its text is not checked.
TEST(OptionIntListTest, RangeOfTwentyThousandStepsIsKeptWholeAndALongerOneIsCut)
{
    C_OptionIntList option("only");
    giveFollowing(option, {"0-20000"});
    EXPECT_EQ(numbers(option).size(), 20001u);
    EXPECT_EQ(numbers(option).back(), 20000);

    C_OptionIntList longer("only");
    testing::internal::CaptureStderr();
    giveFollowing(longer, {"5-30000"});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(numbers(longer).size(), 20000u);
    EXPECT_EQ(numbers(longer).front(), 5);
    EXPECT_EQ(numbers(longer).back(), 20004);
}

TEST(OptionIntListTest, TerminatedArrayLeavesTheListAsItWas)
{
    C_OptionIntList option("only");
    // Converting an empty list gives a null pointer rather than an array holding only -1.
    EXPECT_EQ(static_cast<int const*>(option), nullptr);
    EXPECT_TRUE(option.empty());

    giveFollowing(option, {"1-2"});
    int const* array = option;
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array[0], 1);
    EXPECT_EQ(array[1], 2);
    EXPECT_EQ(array[2], -1);
    EXPECT_EQ(numbers(option), (std::vector<int>{1, 2}));
    EXPECT_EQ(option.getValueRepresentation(), "1-2");
    // Asked again without a change, the same array.
    EXPECT_EQ(static_cast<int const*>(option), array);

    // Adding a word builds a new array that ends with the new value and then -1.
    giveFollowing(option, {"7"});
    int const* after = option;
    EXPECT_EQ(after[2], 7);
    EXPECT_EQ(after[3], -1);
    EXPECT_EQ(option.getValueRepresentation(), "1-2 7");
}

TEST(OptionIntListTest, AssignmentsReplaceTheListWithoutTouchingTheSetFlag)
{
    C_OptionIntList option("only");
    int const withZero[] = {3, 0, 5};
    // Assigning from an int array stops at the first 0, so {3,0,5} yields just {3}.
    option = withZero;
    EXPECT_EQ(numbers(option), std::vector<int>{3});
    option = static_cast<int const*>(nullptr);
    EXPECT_TRUE(option.empty());
    option.Set({9, 8});
    EXPECT_EQ(numbers(option), (std::vector<int>{9, 8}));
    // Neither assignment nor Set marks the option as given; only parsed words do.
    EXPECT_FALSE(option.isSet());
}

TEST(OptionIntListTest, ResetEmptiesTheListAndClearsTheSetFlag)
{
    C_OptionIntList option("suppresslvl");
    giveFollowing(option, {"1-3"});
    option.resetOption();
    EXPECT_TRUE(option.empty());
    EXPECT_FALSE(option.isSet());
    // Reset also drops the array, so converting again gives a null pointer.
    EXPECT_EQ(static_cast<int const*>(option), nullptr);
}

TEST(OptionIntListTest, MissingValueKeepsTheList)
{
    C_OptionIntList option("only");
    giveFollowing(option, {"1"});
    // A missing value throws and leaves the numbers already read in place.
    EXPECT_THROW(giveFollowing(option, {}), C_ValueExpectedException);
    EXPECT_EQ(numbers(option), std::vector<int>{1});
}

TEST(OptionStringListTest, EveryWordIsOneEntryAndShownWithATrailingComma)
{
    C_OptionStringList option("debug");
    EXPECT_EQ(option.getValueRepresentation(), "");
    giveFollowing(option, {"log"});
    // The attached "=" is dropped, but nothing else is split: blanks and commas stay inside an
    // entry, and repeats are kept.
    giveAttached(option, "=show-format");
    giveFollowing(option, {"a b,c"});
    giveFollowing(option, {"log"});
    std::vector<U_String> const& list = option;
    EXPECT_EQ(list, (std::vector<U_String>{"log", "show-format", "a b,c", "log"}));
    EXPECT_EQ(option.getValueRepresentation(), "log, show-format, a b,c, log, ");
    EXPECT_TRUE(option.isSet());
}

TEST(OptionStringListTest, TextArrayIsKeptUntilTheListChanges)
{
    C_OptionStringList option("debug");
    EXPECT_EQ(option.ppc_str(), nullptr);
    giveFollowing(option, {"a"});
    giveFollowing(option, {"b"});
    char** array = option.ppc_str();
    EXPECT_EQ(texts(array), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(array[2], nullptr);
    // The same pointer is returned until the list changes.
    EXPECT_EQ(option.ppc_str(), array);

    giveFollowing(option, {"c"});
    EXPECT_EQ(texts(option.ppc_str()), (std::vector<std::string>{"a", "b", "c"}));

    // Replacing an entry in place also rebuilds the array with the new text.
    option.setValue(option.begin() + 1, "x");
    EXPECT_EQ(texts(option.ppc_str()), (std::vector<std::string>{"a", "x", "c"}));
    option.resetOption();
    // After reset there is no array until entries are added again.
    EXPECT_EQ(option.ppc_str(), nullptr);
    EXPECT_FALSE(option.isSet());
}

TEST(OptionStringListTest, CopyStartsWithoutTheTextArray)
{
    C_OptionStringList option("debug");
    giveFollowing(option, {"a"});
    char** array = option.ppc_str();
    C_OptionStringList copy(option);
    // The copy keeps the set flag but starts without an array; its first ppc_str builds a new one.
    EXPECT_TRUE(copy.isSet());
    char** copied = copy.ppc_str();
    EXPECT_NE(copied, array);
    EXPECT_EQ(texts(copied), std::vector<std::string>{"a"});
}

TEST(OptionStringListTest, AssignmentsTakeTheValuesButKeepNameAndSetFlag)
{
    C_OptionStringList source("remark");
    giveFollowing(source, {"a"});
    giveFollowing(source, {"b"});
    C_OptionStringList target("debug");
    target.ppc_str();
    // The target keeps its name "debug" and its unset flag; only the entries come from the source.
    target = source;
    EXPECT_EQ(target.getName(), "debug");
    EXPECT_FALSE(target.isSet());
    EXPECT_EQ(target.getValueRepresentation(), "a, b, ");

    target = std::vector<U_String>{"v"};
    EXPECT_EQ(texts(target.ppc_str()), std::vector<std::string>{"v"});
    // Assigning from an array stops at the first null pointer, so "r" is never read.
    char const* const array[] = {"p", "q", nullptr, "r"};
    target = array;
    EXPECT_EQ(target.getValueRepresentation(), "p, q, ");
    target = static_cast<char const* const*>(nullptr);
    EXPECT_TRUE(target.empty());
    // Value assignments leave the set flag as it was, false here.
    EXPECT_FALSE(target.isSet());
}

TEST(OptionStringListTest, SwapExchangesValuesAndArraysButNotNames)
{
    C_OptionStringList a("debug");
    C_OptionStringList b("remark");
    giveFollowing(a, {"x"});
    char** array = a.ppc_str();
    // Swap moves the entries and the built array to b. Each option keeps its own name, and a stays
    // marked as given.
    C_OptionStringList::swap(a, b);
    EXPECT_EQ(a.getName(), "debug");
    EXPECT_TRUE(a.isSet());
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(b.ppc_str(), array);
    EXPECT_EQ(b.getValueRepresentation(), "x, ");
}

TEST(OptionStringListTest, MissingValueDropsTheArrayAndKeepsTheList)
{
    C_OptionStringList option("debug");
    giveFollowing(option, {"a"});
    option.ppc_str();
    // The array is built before the failing word. Afterwards, asking for it again still lists only
    // "a".
    EXPECT_THROW(giveFollowing(option, {}), C_ValueExpectedException);
    EXPECT_EQ(option.getValueRepresentation(), "a, ");
    EXPECT_EQ(texts(option.ppc_str()), std::vector<std::string>{"a"});
}

}  // namespace
