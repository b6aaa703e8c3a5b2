/*
 * Checks the three text option kinds, C_OptionString, C_OptionFilename and C_OptionI8NString, fed
 * either as text attached to the option word or as the word that follows it. In both ways one
 * leading equals sign is dropped and the rest is kept whole, including commas, blanks, percent
 * signs and a leading dash. The other tests pin how each kind distinguishes never given from given
 * empty, that the last word wins, that reset restores the constructor's default and clears the set
 * flag, that plain assignment leaves the set flag alone, and what a missing value reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "OptionTestSupport.h"
#include "frame/C_CmdArgExceptions.h"
#include "options/C_OptionText.h"

using optiontest::giveAttached;
using optiontest::giveFollowing;

namespace {

// Encoded texts are read in the local encoding, which the first command line decides.
class OptionTextTest : public testing::Test {
protected:
    optiontest::ProductEnvironment environment;
    U_BPtr<C_CmdArgs> args = optiontest::makeCmdArgs();
};

struct TextCase {
    bool attached;
    std::string word;
    std::string value;
};

// Attached ==abc keeps abc with one equals sign in front, and attached = gives an empty value; a
// following =/tmp/out also loses its equals sign, while a following -x is taken as a value, not as
// another option.
TextCase const textCases[] = {
    {false, "-x", "-x"},       {true, "=abc", "abc"},
    {true, "abc", "abc"},      {true, "==abc", "=abc"},
    {true, "=", ""},           {false, "a, b = c", "a, b = c"},
    {false, "%s %d", "%s %d"}, {false, "=/tmp/out", "/tmp/out"},
};

// Chooses the delivery route each case names, so one table drives every text kind.
template <class Option>
void give(Option& option, TextCase const& c)
{
    if (c.attached) {
        giveAttached(option, c.word);
    } else {
        giveFollowing(option, {c.word});
    }
}

TEST_F(OptionTextTest, StringTakesTheWordAsItIs)
{
    for (TextCase const& c : textCases) {
        SCOPED_TRACE("'" + c.word + "'");
        C_OptionString option("comment");
        give(option, c);
        EXPECT_EQ(option.str(), c.value);
        EXPECT_STREQ(option.c_str(), c.value.c_str());
        EXPECT_EQ(option.getValueRepresentation(), c.value);
        EXPECT_TRUE(option.isSet());
    }
}

TEST_F(OptionTextTest, StringTellsNeverGivenFromGivenEmpty)
{
    C_OptionString option("comment");
    // A string never given reads as a null c_str, whereas one given an empty value reads as an
    // empty string; the representation is empty in both cases.
    EXPECT_EQ(option.c_str(), nullptr);
    EXPECT_EQ(option.getValueRepresentation(), "");
    giveAttached(option, "=");
    ASSERT_NE(option.c_str(), nullptr);
    EXPECT_STREQ(option.c_str(), "");

    C_OptionString style("style", "exdented");
    EXPECT_STREQ(style.c_str(), "exdented");
}

TEST_F(OptionTextTest, StringKeepsTheLastWordAndResetRestoresTheDefault)
{
    C_OptionString option("style", "exdented");
    giveFollowing(option, {"first"});
    giveFollowing(option, {"second"});
    EXPECT_EQ(option.str(), "second");
    // Reset returns to the constructor's default and clears the set flag; with no default, as for
    // plain, c_str goes back to null.
    option.resetOption();
    EXPECT_EQ(option.str(), "exdented");
    EXPECT_FALSE(option.isSet());

    C_OptionString plain("comment");
    giveFollowing(plain, {"x"});
    plain.resetOption();
    EXPECT_EQ(plain.c_str(), nullptr);
}

TEST_F(OptionTextTest, StringAssignmentLeavesTheSetFlag)
{
    C_OptionString option("comment");
    // Assignment changes the value without marking the option set; assigning nullptr before any
    // argument returns to null, but after an argument it gives an empty string and the set flag
    // stays on.
    option = "abc";
    EXPECT_FALSE(option.isSet());
    EXPECT_STREQ(option.c_str(), "abc");
    option = nullptr;
    EXPECT_EQ(option.c_str(), nullptr);

    giveFollowing(option, {"x"});
    option = nullptr;
    EXPECT_STREQ(option.c_str(), "");
    EXPECT_TRUE(option.isSet());
}

TEST_F(OptionTextTest, StringMissingValueKeepsTheValue)
{
    C_OptionString option("comment");
    giveFollowing(option, {"x"});
    try {
        giveFollowing(option, {});
        FAIL() << "no exception";
    } catch (C_ValueExpectedException const& error) {
        EXPECT_STREQ(error.what(), "\nERROR: Argument expected after comment\n\n");
    }
    // The failed read leaves the earlier value x in place.
    EXPECT_EQ(option.str(), "x");
}

TEST_F(OptionTextTest, FilenameAndI18NStringTakeTheWord)
{
    for (TextCase const& c : textCases) {
        SCOPED_TRACE("'" + c.word + "'");
        C_OptionFilename path("outputpath");
        C_OptionI8NString text("format");
        give(path, c);
        give(text, c);
        EXPECT_EQ(path.str().get(), c.value);
        EXPECT_EQ(path.getValueRepresentation(), c.value);
        EXPECT_EQ(text.str().get(), c.value);
        EXPECT_EQ(text.getValueRepresentation(), c.value);
        EXPECT_TRUE(path.isSet());
        EXPECT_TRUE(text.isSet());
    }
}

TEST_F(OptionTextTest, FilenameKeepsItsDefaultUntilResetThenUnset)
{
    // A filename keeps its constructor default until given a word, and given x then y it holds y.
    C_OptionFilename option("usrfile", "abc");
    EXPECT_EQ(option.str().get(), "abc");
    giveFollowing(option, {"x"});
    giveFollowing(option, {"y"});
    EXPECT_EQ(option.str().get(), "y");
    option.resetOption();
    EXPECT_EQ(option.str().get(), "abc");
    EXPECT_FALSE(option.isSet());

    C_OptionFilename empty("usrfile");
    // Attached = gives an empty filename that still counts as set.
    giveAttached(empty, "=");
    EXPECT_TRUE(empty.str().empty());
    EXPECT_TRUE(empty.isSet());
}

TEST_F(OptionTextTest, EncodedTextAssignmentLeavesTheSetFlag)
{
    C_OptionFilename path("outputpath");
    C_OptionI8NString text("format");
    path = "/tmp/out";
    text = "%f:%l";
    EXPECT_EQ(path.str().get(), "/tmp/out");
    EXPECT_EQ(text.str().get(), "%f:%l");
    // For the encoded kinds, assigning nullptr leaves an empty string rather than a null, and
    // neither assignment marks the option set.
    path = nullptr;
    text = nullptr;
    EXPECT_TRUE(path.str().empty());
    EXPECT_TRUE(text.str().empty());
    EXPECT_FALSE(path.isSet());
    EXPECT_FALSE(text.isSet());
}

TEST_F(OptionTextTest, EncodedTextMissingValueNamesTheOption)
{
    C_OptionI8NString option("format");
    try {
        giveFollowing(option, {});
        FAIL() << "no exception";
    } catch (C_ValueExpectedException const& error) {
        EXPECT_STREQ(error.what(), "\nERROR: Argument expected after format\n\n");
    }
    // Although the value was missing, the option reports itself set after the exception.
    EXPECT_TRUE(option.isSet());
}

}  // namespace
