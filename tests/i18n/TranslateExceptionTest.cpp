#include "i18n/KX_TranslateException.h"

#include "i18n/xstring.h"

#include <gtest/gtest.h>

TEST(TranslateExceptionTest, ReportsTheMostRecentFileName)
{
    KX_TranslateFileOpenException const first(U_String("data.txt"));
    EXPECT_STREQ(first.what(), "Cannot open file: 'data.txt'.");
    KX_TranslateFileOpenException const second(xstring("other.txt"));
    EXPECT_STREQ(first.what(), "Cannot open file: 'other.txt'.");
    EXPECT_FALSE(first.isReturnCodeSet());
    EXPECT_EQ(first.getReturnCode(), 10);
}

TEST(TranslateExceptionTest, ReportsAnInvalidEncoding)
{
    KX_InvalidEncodingException const invalid;
    EXPECT_STREQ(invalid.what(), "InvalidEncoding");
    EXPECT_FALSE(invalid.isReturnCodeSet());
    KX_TranslateException const base("text");
    EXPECT_STREQ(base.what(), "text");
    EXPECT_FALSE(base.isReturnCodeSet());
    C_ConfigurationException const& asConfiguration = invalid;
    EXPECT_EQ(asConfiguration.getReturnCode(), 10);
}
