/*
 * Checks C_ConfigurationException: its text through what() and print, the default status 10 marked
 * as not set against an explicit one, and that it is caught as a U_UserException.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "frame/C_ConfigurationException.h"

TEST(ConfigurationException, ReportsItsTextWithTheConfigurationStatus)
{
    C_ConfigurationException const error("abc");
    EXPECT_STREQ(error.what(), "abc");
    std::ostringstream printed;
    error.print(printed);
    EXPECT_EQ(printed.str(), "abc");
    EXPECT_FALSE(error.isReturnCodeSet());
    // Without an explicit status it reports 10 but marks it as not set.
    EXPECT_EQ(error.getReturnCode(), 10);
}

TEST(ConfigurationException, CarriesAGivenStatus)
{
    C_ConfigurationException const error(7, "seven");
    EXPECT_TRUE(error.isReturnCodeSet());
    EXPECT_EQ(error.getReturnCode(), 7);
    EXPECT_STREQ(error.what(), "seven");
}

TEST(ConfigurationException, ReportsAnEmptyTextAsEmpty)
{
    C_ConfigurationException const error("");
    EXPECT_STREQ(error.what(), "");
}

TEST(ConfigurationException, ReportsTheTextOfTheLatestUserException)
{
    C_ConfigurationException const first("first");
    U_UserException const later;
    // what() gives the text of the latest user exception built, so a later U_UserException changes
    // what the first object reports, and a later configuration exception changes it again.
    EXPECT_STREQ(first.what(), "UserException: don't know cause");
    C_ConfigurationException const again("again");
    EXPECT_STREQ(first.what(), "again");
}

TEST(ConfigurationException, IsCaughtAsAUserException)
{
    try {
        throw C_ConfigurationException("\nERROR: X\n");
    } catch (U_UserException const& error) {
        EXPECT_STREQ(error.what(), "\nERROR: X\n");
    }
}
