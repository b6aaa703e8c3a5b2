/*
 * Tests assertion reporting: expanding the <NL> and <TB> layout markers, the line written to
 * standard error and passed to an optional callback, and the three endings: returning, throwing
 * U_AssertException, or raising SIGABRT. Output is captured with gtest's stderr capture. The forms
 * that abort are run as death tests, so they end a child process and their output is matched
 * there.
 */
#include "foundation/U_DoAssert.h"
#include "foundation/U_Exception.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// Only the upper-case markers are expanded: <NL> becomes three spaces and a line feed, <TB> three
// spaces and a tab. In "<<NL>>" the first '<' and the last '>' stay as they are.
TEST(DoAssertTest, ExpandsLayoutMarkers)
{
    struct Case {
        char const* text;
        char const* expanded;
    } const cases[] = {
        {"a<NL>b<TB>c", "a   \nb   \tc"},
        {"<TB><NL>", "   \t   \n"},
        {"<NL><NL>", "   \n   \n"},
        {"<nl><tb>", "<nl><tb>"},
        {"a<NLb<TB", "a<NLb<TB"},
        {"<<NL>>", "<   \n>"},
        {"x < y", "x < y"},
        {"", ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(U_expandAssertMarkers(c.text), c.expanded);
    }
}

// The line number is printed as given, even when it is zero or negative.
TEST(DoAssertTest, WarningLineNamesKindFileLineAndExpandedText)
{
    struct Case {
        int line;
        char const* text;
        char const* expected;
    } const cases[] = {
        {42, "p != 0", "Check at src.cpp:42: Assertion 'p != 0' failed.\n"},
        {0, "x", "Check at src.cpp:0: Assertion 'x' failed.\n"},
        {-3, "x", "Check at src.cpp:-3: Assertion 'x' failed.\n"},
        {7, "a<NL>b", "Check at src.cpp:7: Assertion 'a   \nb' failed.\n"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.line);
        testing::internal::CaptureStderr();
        U_DoWarning("src.cpp", c.line, "Check", c.text);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
    }
}

// Kept at namespace scope because the callback is a plain function pointer and cannot capture.
std::vector<U_String> callbackLines;

void recordLine(U_String const& line)
{
    callbackLines.push_back(line);
}

// The second warning is made after capture has ended and after the callback was removed, so the
// vector must hold only the first line, without its line feed.
TEST(DoAssertTest, CallbackGetsTheLineWithoutLineEndAfterStandardError)
{
    callbackLines.clear();
    U_setAuxillaryAssertMessageFunction(&recordLine);
    testing::internal::CaptureStderr();
    U_DoWarning("f.c", 1, "Assertion", "ok<TB>");
    std::string const written = testing::internal::GetCapturedStderr();
    U_setAuxillaryAssertMessageFunction(nullptr);
    U_DoWarning("f.c", 2, "Assertion", "after removal");

    EXPECT_EQ(written, "Assertion at f.c:1: Assertion 'ok   \t' failed.\n");
    EXPECT_EQ(callbackLines,
              std::vector<U_String>{"Assertion at f.c:1: Assertion 'ok   \t' failed."});
}

TEST(DoAssertTest, ThrowingFormsReportThenThrowAssertException)
{
    testing::internal::CaptureStderr();
    EXPECT_THROW(U_DoAssert("m.cpp", 10, "size > 0"), U_AssertException);
    EXPECT_THROW(U_DoError("m.cpp", 11, "Error", "bad<NL>state"), U_AssertException);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Assertion at m.cpp:10: Assertion 'size > 0' failed.\n"
              "Error at m.cpp:11: Assertion 'bad   \nstate' failed.\n");
}

// The anchored patterns require standard error to hold exactly the one report line before the
// abort.
TEST(DoAssertDeathTest, FlaggedFormsRaiseSigabrtWhateverTheFlag)
{
    for (bool const flag : {true, false}) {
        SCOPED_TRACE(flag);
        EXPECT_EXIT(U_DoAssert("m.cpp", 12, "ok()", flag), testing::KilledBySignal(SIGABRT),
                    "^Assertion at m\\.cpp:12: Assertion 'ok\\(\\)' failed\\.\n$");
        EXPECT_EXIT(U_DoError("m.cpp", 13, "Broken", "x", flag), testing::KilledBySignal(SIGABRT),
                    "^Broken at m\\.cpp:13: Assertion 'x' failed\\.\n$");
    }
}

// With SIGABRT ignored, the flagged form returns, so the child reaches exit(3); exit code 3 shows
// it returned after writing its report.
TEST(DoAssertDeathTest, FlaggedFormReturnsWhenSigabrtIsIgnored)
{
    auto const ignoreAndCheck = [] {
        std::signal(SIGABRT, SIG_IGN);
        U_DoAssert("m.cpp", 14, "ok", true);
        std::exit(3);
    };
    EXPECT_EXIT(ignoreAndCheck(), testing::ExitedWithCode(3), "Assertion 'ok' failed");
}

}  // namespace
