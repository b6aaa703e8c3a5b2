/*
 * Checks the command-line exception types: the message each composes, the class-wide m_msg text
 * that a construction overwrites, the configuration status they share and the base types they are
 * caught through. It also checks expectArg, which takes an option's value from the next line of a
 * stream, and the CharToInt and IntToChar byte conversions.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "frame/C_CmdArgExceptions.h"
#include "frame/C_ExpectArg.h"

namespace {

TEST(CommandLineErrorsTest, ComposeTheirMessages)
{
    // Each message is a leading newline, 'ERROR: ', the text and a closing blank line.
    EXPECT_STREQ(C_InvalidArgException("-foo").what(), "\nERROR: Unknown argument: -foo\n\n");
    EXPECT_STREQ(C_InvalidArgValueException("metrics", "?").what(),
                 "\nERROR: ? is not a valid argument for option: metrics\n\n");
    EXPECT_STREQ(C_ValueExpectedException("tabstop").what(),
                 "\nERROR: Argument expected after tabstop\n\n");
    EXPECT_STREQ(C_InvalidViaException("/tmp/x.via").what(),
                 "\nERROR: Unable to open /tmp/x.via\n\n");
}

TEST(CommandLineErrorsTest, ClassWideTextFollowsTheLatestConstruction)
{
    C_ValueExpectedException const first("tabstop");
    C_ValueExpectedException const second("outputpath");
    // m_msg is shared by the class and holds the text of its latest construction, here the second.
    EXPECT_EQ(C_ValueExpectedException::m_msg, "\nERROR: Argument expected after outputpath\n\n");
    // Each object keeps the text it was built with, so what() never dangles.
    EXPECT_STREQ(first.what(), "\nERROR: Argument expected after tabstop\n\n");

    C_InvalidArgValueException const earlier("tabstop", "x");
    C_InvalidViaException const via("/tmp/x.via");
    // After the via exception is built, the value exception's class-wide text has both fields
    // empty, while the via class's own m_msg holds the file name.
    EXPECT_EQ(C_InvalidArgValueException::m_msg,
              "\nERROR:  is not a valid argument for option: \n\n");
    EXPECT_EQ(C_InvalidViaException::m_msg, "\nERROR: Unable to open /tmp/x.via\n\n");
    // The earlier object's what() still gives its own text, whatever the class-wide text now
    // holds.
    EXPECT_STREQ(earlier.what(), "\nERROR: x is not a valid argument for option: tabstop\n\n");
}

TEST(CommandLineErrorsTest, CarryTheConfigurationStatusWithoutOwnCode)
{
    C_InvalidArgException const a("-x");
    C_InvalidArgValueException const b("o", "v");
    C_ValueExpectedException const c("o");
    C_InvalidViaException const d("f");
    // All four types are reached through C_ConfigurationException pointers.
    C_ConfigurationException const* const all[] = {&a, &b, &c, &d};
    for (C_ConfigurationException const* e : all) {
        // Each reports status 10 without marking it as set, the same default a plain
        // C_ConfigurationException has.
        EXPECT_EQ(e->getReturnCode(), 10);
        EXPECT_FALSE(e->isReturnCodeSet());
    }
}

TEST(CommandLineErrorsTest, ViaErrorIsCaughtAsBadValue)
{
    try {
        // The via error is a bad-value error, so this handler receives it and still sees the via
        // message.
        throw C_InvalidViaException("f");
    } catch (C_InvalidArgValueException const& e) {
        EXPECT_STREQ(e.what(), "\nERROR: Unable to open f\n\n");
    }
    EXPECT_THROW(throw C_InvalidArgException("-x"), C_ConfigurationException);
    EXPECT_THROW(throw C_ValueExpectedException("x"), C_ConfigurationException);
}

TEST(ValueWordsTest, ExpectArgTakesOneLineWithoutOneLeadingEquals)
{
    struct Case {
        char const* stream;
        char const* value;
    };
    // One leading '=' is dropped and a second kept; only the first line is taken, without its
    // newline; blanks and a leading dash stay part of the value.
    Case const cases[] = {
        {"4", "4"},       {"=4", "4"},    {"==4", "=4"},        {"=", ""},
        {"4\nrest", "4"}, {"-x\n", "-x"}, {"a b c\n", "a b c"}, {"\n", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stream);
        std::istringstream in(c.stream);
        EXPECT_EQ(expectArg("tabstop", in), c.value);
    }
}

TEST(ValueWordsTest, ExpectArgWithoutLineNamesTheOption)
{
    std::istringstream in("");
    try {
        // An empty stream has no line to take, so expectArg throws C_ValueExpectedException naming
        // the option.
        expectArg("tabstop", in);
        FAIL() << "no exception";
    } catch (C_ValueExpectedException const& e) {
        EXPECT_STREQ(e.what(), "\nERROR: Argument expected after tabstop\n\n");
    }
}

TEST(ValueWordsTest, CharacterConversions)
{
    // CharToInt reads the char as unsigned, so '\xff' gives 255 rather than -1.
    EXPECT_EQ(CharToInt('\xff'), 255);
    EXPECT_EQ(CharToInt('A'), 65);
    EXPECT_EQ(CharToInt('\0'), 0);
    // IntToChar keeps the low 8 bits: 321 is 256 + 65 and gives 'A', and -1 gives 0xff.
    EXPECT_EQ(IntToChar(321), 'A');
    EXPECT_EQ(IntToChar(255), '\xff');
    EXPECT_EQ(IntToChar(-1), '\xff');
}

}  // namespace
