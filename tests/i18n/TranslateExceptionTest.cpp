/*
 * Checks the messages, exit status and return-code flags of the translation exceptions. For
 * KX_TranslateFileOpenException the message of an existing object changes to the file name and
 * cause of one built later.
 */
#include "i18n/KX_TranslateException.h"

#include "i18n/xstring.h"
#include "support/CauseText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <type_traits>

TEST(TranslateExceptionTest, ReportsTheMostRecentFileNameAndCause)
{
    KX_TranslateFileOpenException const first(U_String("data.txt"), 0);
    EXPECT_STREQ(first.what(), "Cannot open file: 'data.txt'.");
    KX_TranslateFileOpenException const second(xstring("other.txt"), ENOSPC);
    // first.what() is read after second is constructed, and must report other.txt and ENOSPC: the
    // message follows the latest construction, not the object asked.
    EXPECT_EQ(first.what(), "Cannot open file: 'other.txt' (" + xantest::causeText(ENOSPC) + ").");
    // A file is no part of the command line: the run ends without the usage, with status 10.
    static_assert(!std::is_base_of_v<C_ConfigurationException, KX_TranslateFileOpenException>);
    EXPECT_EQ(first.getStatus(), 10);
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
    // Seen through its C_ConfigurationException base, the invalid-encoding exception yields return
    // code 10 even though isReturnCodeSet is false.
    EXPECT_EQ(asConfiguration.getReturnCode(), 10);
}
