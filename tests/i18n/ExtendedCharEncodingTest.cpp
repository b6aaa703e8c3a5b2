/*
 * Tests how the encoding option value maps to an encoding and back to a name, and how the locale
 * follows LANG. The match is exact and case-sensitive: a lower-case name, a trailing space or an
 * added digit is invalid. A missing value means no extended encoding. LOC still works but warns on
 * standard output that it is going away.
 */
#include "i18n/ExtendedCharEncoding.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

TEST(ExtendedCharEncodingTest, MapsEveryOptionValueExactly)
{
    struct Case {
        char const* value;
        ExtendedCharEncoding expected;
    } const cases[] = {
        {"ASC", eceNone},    {"EUC", eceEUC},      {"NEWJ", eceNewJIS},  {"OLDJ", eceOldJIS},
        {"NECJ", eceNECJIS}, {"SJ", eceSJIS},      {"UTF", eceUTF},      {"euc", eceInvalid},
        {"", eceInvalid},    {"EUC ", eceInvalid}, {"UTF8", eceInvalid},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GetArgEncodingExtendedCharEncoding(c.value), c.expected);
    }
    // A null value, meaning no option given, is eceNone, while an empty string is eceInvalid.
    EXPECT_EQ(GetArgEncodingExtendedCharEncoding(nullptr), eceNone);
}

TEST(ExtendedCharEncodingTest, WarnsThatLocIsGoingAndTakesItAsUtf8)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(GetArgEncodingExtendedCharEncoding("LOC"), eceUTF);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "*** FAIL: LOC will be deleted for the final release - only keeping to aid short "
              "term testing\n");
}

TEST(ExtendedCharEncodingTest, NamesEveryEncodingAndNothingElse)
{
    struct Case {
        int value;
        char const* name;
    } const cases[] = {
        {1, "eceInvalid"},
        {2, "eceNone"},
        {4, "eceEUC"},
        {8, "eceSJIS"},
        {16, "eceOldJIS"},
        {32, "eceNewJIS"},
        {64, "eceNECJIS"},
        {128, "eceUTF"},
        {0, "Unknown Endcoding Kind"},
        {3, "Unknown Endcoding Kind"},
        {256, "Unknown Endcoding Kind"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(GetExtendedCharEncodingName(static_cast<ExtendedCharEncoding>(c.value)),
                     c.name);
    }
}

TEST(ExtendedCharEncodingTest, SetsTheLocaleFromLangOrOnlyQueriesIt)
{
    std::string const before = std::setlocale(LC_ALL, nullptr);
    char const* lang = std::getenv("LANG");
    std::string const saved = lang ? lang : "";

    ::unsetenv("LANG");
    // With LANG unset, the call only queries the locale and leaves it as it was.
    ASSERT_NE(SetLocaleToLocalEncoding(), nullptr);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);

    ::setenv("LANG", "C", 1);
    ASSERT_NE(SetLocaleToLocalEncoding(), nullptr);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");

    // LANG and the locale are put back so that later tests in the process see the environment they
    // started with.
    if (lang)
        ::setenv("LANG", saved.c_str(), 1);
    else
        ::unsetenv("LANG");
    std::setlocale(LC_ALL, before.c_str());
}
