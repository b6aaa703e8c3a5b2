#pragma once

#include "foundation/U_Exception.h"
#include "support/CauseText.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

namespace xantest {

// A file that opens as a regular file and fails its first read with EIO: the process's own
// memory, read from address 0, which is never mapped. Its size says 0.
inline constexpr char unreadableFile[] = "/proc/self/mem";

// What a run under LANG=language (by default this process's, as the code under test here has it)
// says when it ends on the read failure of a file of this name: a link to that file, or the name
// a reader was given for the stream it reads.
inline std::string readFailureText(std::string const& name,
                                   char const* language = std::getenv("LANG"))
{
    return "Cannot read file: '" + name + "' (" + causeText(EIO, language) + ").";
}

// The locales the end-to-end cases run in: the cause comes in each one's language where the
// machine has it installed, in English where not.
inline constexpr char const* readFailureLocales[] = {"C", "C.UTF-8", "ja_JP.UTF-8", "ja_JP.PCK"};

// Whether a run under LANG=language tells, on standard error, the read failure of the file of
// this name on a line of its own; and whether the text after that line begins with `next`.
inline testing::AssertionResult toldReadFailure(std::string const& err, std::string const& name,
                                                char const* language, std::string const& next = "")
{
    std::string const told = readFailureText(name, language) + "\n";
    std::size_t const at = err.find(told);
    if (at == std::string::npos || (at > 0 && err[at - 1] != '\n'))
        return testing::AssertionFailure() << "no \"" << told << "\" in:\n" << err;
    if (!err.substr(at + told.size()).starts_with(next))
        return testing::AssertionFailure() << "not followed by \"" << next << "\" in:\n" << err;
    return testing::AssertionSuccess();
}

// Expects the run under LANG=language to have ended on the read failure of the file of this name:
// status 10, and on standard error that failure and nothing else.
inline void expectRunEndedOnReadFailure(RunResult const& result, std::string const& name,
                                        char const* language)
{
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 10);
    EXPECT_EQ(result.err, readFailureText(name, language) + "\n");
}

// Expects the reading to end the run on that file's read failure, with the cause and status 10,
// rather than take the failure for the end of the file; the failure is reported under the name.
// One told as another failure fails the case at hand, and the cases after it still run.
inline void expectReadFailure(std::function<void()> const& read,
                              std::string const& name = unreadableFile)
{
    try {
        read();
        ADD_FAILURE() << "the read failure passed for the end of the file";
    } catch (U_StatusException const& e) {
        EXPECT_EQ(e.what(), readFailureText(name));
        EXPECT_EQ(e.getStatus(), 10);
    } catch (U_UserException const& e) {
        ADD_FAILURE() << "the read failure was told as another: " << e.what();
    }
}

}  // namespace xantest
