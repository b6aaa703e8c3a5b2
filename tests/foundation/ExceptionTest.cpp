/*
 * Pins the messages of the exception classes. The base and assert kinds report a fixed "don't know
 * cause". U_UserException's text is class-wide: constructing a later one changes what every living
 * one returns, yet texts already handed out stay readable. print writes whatever the most derived
 * what() returns. U_StatusException::cannotRead builds a read-failure message with its cause and
 * tells an error number of 0 as EIO.
 */
#include "foundation/U_Exception.h"

#include "support/CauseText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <utility>

namespace {

TEST(ExceptionTest, BaseAndAssertKindsDoNotKnowTheirCause)
{
    EXPECT_STREQ(U_Exception().what(), "don't know cause");
    EXPECT_STREQ(U_AssertException().what(), "don't know cause");
}

TEST(ExceptionTest, UserExceptionWithoutMessageSaysItDoesNotKnowTheCause)
{
    EXPECT_STREQ(U_UserException().what(), "UserException: don't know cause");
}

TEST(ExceptionTest, UserExceptionReportsItsMessage)
{
    try {
        throw U_UserException("Cannot open file a.err");
    } catch (U_Exception const& e) {
        EXPECT_STREQ(e.what(), "Cannot open file a.err");
    }
}

// first reports the text of second, which was made after it without a message, so a default
// construction also resets the shared text.
TEST(ExceptionTest, LaterUserExceptionReplacesTheTextThatEarlierOnesReport)
{
    U_UserException const first("first");
    U_UserException const second;
    EXPECT_STREQ(first.what(), "UserException: don't know cause");
    U_UserException const third("third");
    EXPECT_STREQ(first.what(), "third");
    EXPECT_STREQ(second.what(), "third");
}

TEST(ExceptionTest, CopyingOrCatchingKeepsTheClassWideText)
{
    U_UserException const original("original");
    U_UserException const later("later");
    // The copy does not carry original's text; it reports the latest class-wide text.
    U_UserException const copy(original);
    EXPECT_STREQ(copy.what(), "later");
}

TEST(ExceptionTest, EveryReportedTextStaysReadableWhileTheExceptionLives)
{
    U_UserException const first("first message");
    // early points at the text as it was then. Later constructions must not overwrite or free that
    // memory while first lives.
    char const* const early = first.what();
    char const* const late = [&first] {
        U_UserException const second("second message");
        EXPECT_STREQ(second.what(), "second message");
        return first.what();
    }();
    U_UserException const third("third message");
    U_UserException const copy(first);
    EXPECT_STREQ(first.what(), "third message");
    EXPECT_STREQ(early, "first message");
    EXPECT_STREQ(late, "second message");
    EXPECT_STREQ(copy.what(), "third message");
}

TEST(ExceptionTest, MessageWithNulKeepsItsCharactersUpToTheNul)
{
    // what() returns a C string, so the text ends at the embedded NUL even though the std::string
    // holds five characters.
    U_UserException const e(std::string("ab\0cd", 5));
    EXPECT_STREQ(e.what(), "ab");
}

// Overrides what() alone, to show that print calls it virtually rather than reading the stored
// text.
class OwnText : public U_UserException {
public:
    char const* what() const noexcept override { return "own text"; }
};

TEST(ExceptionTest, PrintWritesWhatTheMostDerivedWhatReturnsWithoutLineEnd)
{
    std::ostringstream plain;
    U_UserException("plain text").print(plain);
    EXPECT_EQ(plain.str(), "plain text");

    std::ostringstream derived;
    OwnText().print(derived);
    EXPECT_EQ(derived.str(), "own text");
}

// A read that failed is told with its cause. One whose errno was lost (an unusual C library) failed
// all the same: it is told as an input/output error, neither without a cause nor as a success.
TEST(ExceptionTest, AReadFailureIsToldWithACauseEvenWhereItsErrnoWasLost)
{
    // Error number 0 must be reported as EIO, so the message never reads as a success.
    for (auto const& [errorNumber, told] : {std::pair{EACCES, EACCES}, {0, EIO}}) {
        SCOPED_TRACE(errorNumber);
        std::string const text = "Cannot read file: 'a.met' (" + xantest::causeText(told) + ").";
        EXPECT_EQ(U_StatusException::cannotReadText("a.met", errorNumber), text);
        U_StatusException const failure = U_StatusException::cannotRead("a.met", errorNumber);
        EXPECT_EQ(failure.what(), text);
        EXPECT_EQ(failure.getStatus(), U_StatusException::fileFailure);
    }
}

}  // namespace
