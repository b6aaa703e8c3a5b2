#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "CmdArgsFixture.h"
#include "frame/C_ArgsSource.h"
#include "frame/C_CmdArgExceptions.h"
#include "i18n/KX_TranslateException.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"

using namespace cmdargstest;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// Hands out its words, then raises instead of reporting its end.
class FailingSource final : public C_ArgsSource {
public:
    FailingSource(std::vector<U_String> words, std::function<void()> raise)
        : m_words(std::move(words)), m_raise(std::move(raise))
    {
    }

    U_String getWord(bool) override
    {
        if (m_next < m_words.size())
            return m_words[m_next++];
        m_raise();
        return U_String();
    }
    bool isExhausted() const override { return false; }

private:
    std::vector<U_String> m_words;
    std::size_t m_next = 0;
    std::function<void()> m_raise;
};

struct FailureCase {
    char const* name;
    std::function<void()> raise;
    char const* what;
};

std::vector<FailureCase> const failures = {
    {"allocation", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
    {"standard", [] { throw std::runtime_error("source broke"); }, "source broke"},
    {"translation", [] { throw KX_TranslateFileOpenException(U_String("/tmp/copy"), 0); }, nullptr},
};

// Reads a command line of the words with the failing source (its own words first) read after
// them; returns the text of the exception that came out, or "none".
std::string readUntilFailure(std::vector<std::string> const& words,
                             std::vector<U_String> const& sourceWords, FailureCase const& failure,
                             CollectingHandler& orphan, std::string& errors)
{
    U_BPtr<C_CmdArgs> const args = makeCmdArgs(words);
    C_CmdArgParser parser(true);
    parser.push(U_BPtr<C_ArgsSource>(new FailingSource(sourceWords, failure.raise)));
    std::string what = "none";
    CaptureStderr();
    try {
        args->process(orphan, parser);
    } catch (std::exception const& error) {
        what = error.what();
    }
    errors = GetCapturedStderr();
    EXPECT_FALSE(args->isValid());
    return what;
}

class WordSourceErrorsTest : public testing::Test {
protected:
    WordSourceErrorsTest() { xantest::writeFile(environment.bin.file("brixpp.cfg"), "#options\n"); }

    ProductEnvironment environment;
};

TEST_F(WordSourceErrorsTest, ErrorOfAWordSourceLeavesTheReadingUnchanged)
{
    for (FailureCase const& failure : failures) {
        SCOPED_TRACE(failure.name);
        std::string const expected =
            failure.what != nullptr
                ? std::string(failure.what)
                : std::string(KX_TranslateFileOpenException(U_String("/tmp/copy"), 0).what());
        CollectingHandler orphan;
        std::string errors;
        EXPECT_EQ(readUntilFailure({"a.c"}, {"from-source.c"}, failure, orphan, errors), expected);
        EXPECT_EQ(orphan.words, (std::vector<std::string>{"a.c", "from-source.c"}));
        EXPECT_EQ(errors, "");
    }
}

// The value of the last option word was to come from the failing source: the failure is no
// missing value, and nothing is reported before it leaves.
TEST_F(WordSourceErrorsTest, ErrorWhileAnOptionReadsItsValueIsNoMissingValue)
{
    for (char const* option : {"-tabstop", "-echo", "-via"}) {
        SCOPED_TRACE(option);
        CollectingHandler orphan;
        std::string errors;
        EXPECT_EQ(readUntilFailure({"a.c", option}, {}, failures.front(), orphan, errors),
                  "std::bad_alloc");
        EXPECT_EQ(orphan.words, std::vector<std::string>{"a.c"});
        EXPECT_EQ(errors, "");
    }
}

// A word source that runs out of memory in a real run: the driver reports it and ends the run
// with its status, where the rest of the words used to be dropped and the run to succeed. The
// driver test's child runs the driver; AllocationLimit.cpp makes its large allocations fail.
TEST(WordSourceErrorsInARunTest, AllocationFailureInAViaFileEndsTheRunWithItsStatus)
{
    xantest::TempDir bin;
    xantest::TempDir home;
    xantest::TempDir temp;
    xantest::TempDir work;
    xantest::writeFile(bin.file("brixpp.cfg"), "#options\n");
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += "${BIG}";
    xantest::writeFile(work.file("big.via"), "first.c\n" + line + "\n");

    RunRequest request;
    request.program = currentExecutable();
    request.arguments = {"--gtest_filter=DriverChild.DISABLED_RunTestApplication",
                         "--gtest_also_run_disabled_tests",
                         "--",
                         "brixpp",
                         "a.c",
                         "-via",
                         "big.via",
                         "last.c"};
    request.environment = {"PATH=/usr/bin:/bin",
                           "LANG=C",
                           "HOME=" + home.path(),
                           "TMPDIR=" + temp.path(),
                           "BRIXPPBIN=" + bin.path(),
                           "XAN_DRIVER_TEST_CHILD=1",
                           "XAN_TEST_ALLOCATION_LIMIT=1048576",
                           "BIG=" + std::string(100000, 'x')};
    request.directory = work.path();
    RunResult const result = runProgram(request);
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 19);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "A system allocation exception (: std::bad_alloc) was detected.\n"
              "Please notify Velmora <support@example.com>\n"
              "attaching a code example that causes the problem, if possible.\n");
}

}  // namespace
