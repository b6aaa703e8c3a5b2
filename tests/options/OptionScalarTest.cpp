/*
 * Tests the scalar options C_OptionInt and C_OptionBool and the C_OptionBase parts they share. An
 * int option reads the leading decimal number of its value word, giving 0 when the word has none
 * or the number is out of range. A bool option turns on when given alone, or takes the sign of the
 * first non-blank attached character. Any other attached text is refused. Every parsed word marks
 * the option as given, even when it fails. Plain assignment does not mark it, and reset restores
 * the constructor default and clears the flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "OptionTestSupport.h"
#include "frame/C_CmdArgExceptions.h"
#include "options/C_OptionScalar.h"

using optiontest::giveAttached;
using optiontest::giveFollowing;

namespace {

// attached picks whether the text follows the option name in the same word or comes as the next
// word.
struct IntCase {
    bool attached;
    std::string text;
    int expected;
};

TEST(OptionIntTest, ReadsTheLeadingNumberOfItsValueWord)
{
    // A single leading "=" is dropped in both forms, so "==4" gives 0. A leading blank or "+" is
    // accepted, and text after the digits is ignored, so "12abc" gives 12.
    IntCase const cases[] = {
        {false, "4", 4},
        {true, "4", 4},
        {true, "=4", 4},
        {false, "=4", 4},
        {true, "=", 0},
        {true, "==4", 0},
        {false, "abc", 0},
        {false, "12abc", 12},
        {false, "-3", -3},
        {false, " 7", 7},
        {false, "+5", 5},
        {false, "2147483647", 2147483647},
        {false, "-2147483648", -2147483647 - 1},
        // Out of range gives 0, not the saturated extreme the stream stores.
        {false, "2147483648", 0},
        {false, "99999999999", 0},
        {false, "-2147483649", 0},
        {false, "-99999999999", 0},
        {false, "", 0},
    };
    for (IntCase const& c : cases) {
        SCOPED_TRACE((c.attached ? "attached '" : "following '") + c.text + "'");
        // Each case starts from a new option with default 8, so a result of 0 shows the parse gave
        // 0 and not an unchanged value. The set flag is true even then.
        C_OptionInt option("tabstop", 8);
        if (c.attached) {
            EXPECT_TRUE(giveAttached(option, c.text));
        } else {
            giveFollowing(option, {c.text});
        }
        EXPECT_EQ(int(option), c.expected);
        EXPECT_TRUE(option.isSet());
    }
}

TEST(OptionIntTest, TakesOnlyTheNextWordAndTheLastWordWins)
{
    C_OptionInt option("tabstop", 8);
    // Only "4" is taken. The returned text lists the words left unread, each followed by a
    // newline.
    EXPECT_EQ(giveFollowing(option, {"4", "-metrics"}), "-metrics\n");
    giveAttached(option, "6");
    EXPECT_EQ(int(option), 6);
}

TEST(OptionIntTest, MissingValueNamesTheOptionAndKeepsTheValueButCountsAsGiven)
{
    C_OptionInt option("tabstop", 8);
    // A plain assignment changes the value without marking the option as given.
    option = 5;
    EXPECT_FALSE(option.isSet());
    try {
        // The missing word throws, yet the option still counts as given and keeps its value 5.
        giveFollowing(option, {});
        FAIL() << "no exception";
    } catch (C_ValueExpectedException const& error) {
        EXPECT_STREQ(error.what(), "\nERROR: Argument expected after tabstop\n\n");
    }
    EXPECT_EQ(int(option), 5);
    EXPECT_TRUE(option.isSet());
}

TEST(OptionIntTest, ResetRestoresTheDefaultAndClearsTheSetFlag)
{
    C_OptionInt option("tabstop", 8);
    giveFollowing(option, {"4"});
    option.resetOption();
    // Reset returns to the default passed to the constructor, 8, not to the last assigned value.
    EXPECT_EQ(int(option), 8);
    EXPECT_FALSE(option.isSet());
}

TEST(OptionIntTest, ShowsTheValueInDecimal)
{
    C_OptionInt option("tabstop", 8);
    EXPECT_EQ(option.getValueRepresentation(), "8");
    option = -3;
    EXPECT_EQ(option.getValueRepresentation(), "-3");
    // INT_MIN is written this way because 2147483648 does not fit in an int.
    option = -2147483647 - 1;
    EXPECT_EQ(option.getValueRepresentation(), "-2147483648");
}

struct BoolCase {
    std::string attached;
    bool expected;
};

TEST(OptionBoolTest, AttachedSignSetsTheValue)
{
    BoolCase const cases[] = {
        {"+", true}, {"-", false}, {"+x", true}, {"-+", false}, {" -", false}, {"\t+", true},
    };
    // Every case runs from both starting values, showing the result does not depend on the prior
    // value.
    for (bool initial : {false, true}) {
        for (BoolCase const& c : cases) {
            SCOPED_TRACE("'" + c.attached + "' from " + (initial ? "on" : "off"));
            C_OptionBool option("metrics", initial);
            EXPECT_TRUE(giveAttached(option, c.attached));
            EXPECT_EQ(bool(option), c.expected);
            EXPECT_TRUE(option.isSet());
        }
    }
}

TEST(OptionBoolTest, GivenAloneTurnsOnAndLeavesTheNextWordAlone)
{
    C_OptionBool option("metrics", false);
    // Given alone, the option does not take the next word, even "-"; both words come back unread.
    EXPECT_EQ(giveFollowing(option, {"-", "x"}), "-\nx\n");
    EXPECT_TRUE(bool(option));
    EXPECT_TRUE(option.isSet());
}

TEST(OptionBoolTest, OtherAttachedTextIsRefusedAndShowsTheCharacterRead)
{
    struct Case {
        std::string attached;
        std::string text;
    };
    Case const cases[] = {
        {"=+", "\nERROR: = is not a valid argument for option: metrics\n\n"},
        {"?", "\nERROR: ? is not a valid argument for option: metrics\n\n"},
        {"x+", "\nERROR: x is not a valid argument for option: metrics\n\n"},
        // Blanks alone leave no character to show.
        {"  ", "\nERROR:  is not a valid argument for option: metrics\n\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE("'" + c.attached + "'");
        C_OptionBool option("metrics", true);
        // Assigning false first shows that a refused word leaves the value unchanged. The option
        // still counts as given.
        option = false;
        try {
            giveAttached(option, c.attached);
            FAIL() << "no exception";
        } catch (C_InvalidArgValueException const& error) {
            EXPECT_STREQ(error.what(), c.text.c_str());
        }
        EXPECT_FALSE(bool(option));
        EXPECT_TRUE(option.isSet());
    }
}

TEST(OptionBoolTest, ShowsOnOrOffWhetherGivenOrNot)
{
    C_OptionBool option("metrics", true);
    // The shown value follows only the current value, whether it came from the default, an
    // assignment or a parsed word.
    EXPECT_EQ(option.getValueRepresentation(), "+ (on)");
    option = false;
    EXPECT_EQ(option.getValueRepresentation(), "- (off)");
    giveAttached(option, "+");
    EXPECT_EQ(option.getValueRepresentation(), "+ (on)");
    giveAttached(option, "-");
    EXPECT_EQ(option.getValueRepresentation(), "- (off)");
}

TEST(OptionBoolTest, ResetRestoresTheDefaultAndAssignmentLeavesTheSetFlag)
{
    C_OptionBool option("metrics", true);
    giveAttached(option, "-");
    option.resetOption();
    EXPECT_TRUE(bool(option));
    EXPECT_FALSE(option.isSet());
    option = false;
    // A plain assignment leaves the flag cleared after a reset. A second reset still returns to
    // the default, true.
    EXPECT_FALSE(option.isSet());
    option.resetOption();
    EXPECT_TRUE(bool(option));
}

TEST(OptionBaseTest, SwapExchangesNamesAndSetFlagsButNotValues)
{
    C_OptionInt tabstop("tabstop", 8);
    C_OptionBool metrics("metrics", false);
    giveFollowing(tabstop, {"4"});
    // The base swap exchanges only names and set flags. Each object keeps its own value, so
    // tabstop still holds 4 and metrics stays false.
    C_OptionBase::swap(tabstop, metrics);
    EXPECT_EQ(tabstop.getName(), "metrics");
    EXPECT_FALSE(tabstop.isSet());
    EXPECT_EQ(int(tabstop), 4);
    EXPECT_EQ(metrics.getName(), "tabstop");
    EXPECT_TRUE(metrics.isSet());
    EXPECT_FALSE(bool(metrics));
}

TEST(OptionBaseTest, CopyCarriesNameSetFlagValueAndDefault)
{
    C_OptionInt option("tabstop", 8);
    giveFollowing(option, {"4"});
    C_OptionInt copy(option);
    EXPECT_EQ(copy.getName(), "tabstop");
    EXPECT_TRUE(copy.isSet());
    EXPECT_EQ(int(copy), 4);
    // The copy carries the default too, so its reset gives 8 while the original keeps 4.
    copy.resetOption();
    EXPECT_EQ(int(copy), 8);
    EXPECT_EQ(int(option), 4);
}

}  // namespace
