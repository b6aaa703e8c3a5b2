#pragma once

#include "foundation/U_Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace xantest {

// A file that opens as a regular file and fails its first read with EIO: the process's own
// memory, read from address 0, which is never mapped. Its size says 0.
inline constexpr char unreadableFile[] = "/proc/self/mem";

// What a run says when it ends on that file's read failure.
inline constexpr char unreadableFileText[] =
    "Cannot read file: '/proc/self/mem' (Input/output error).";

// What a run says when it ends on the read failure of a file of this name: a link to that file,
// or the name a reader was given for the stream it reads.
inline std::string readFailureText(std::string const& name)
{
    return "Cannot read file: '" + name + "' (Input/output error).";
}

// The locales the end-to-end cases run in, and whether the C library's texts are English there
// whatever the machine has installed: elsewhere a cause may come in the locale's language.
struct ReadFailureLocale {
    char const* language;
    bool englishCause;
};

inline constexpr ReadFailureLocale readFailureLocales[] = {
    {"C", true},
    {"C.UTF-8", true},
    {"ja_JP.UTF-8", false},
    {"ja_JP.PCK", false},
};

// Whether a run's standard error tells the read failure of the file of this name on a line of
// its own, the whole text where the cause is English, else the text up to its cause; and whether
// the text after that line begins with `next`.
inline testing::AssertionResult toldReadFailure(std::string const& err, std::string const& name,
                                                ReadFailureLocale const& locale,
                                                std::string const& next = "")
{
    std::string const told =
        locale.englishCause ? readFailureText(name) + "\n" : "Cannot read file: '" + name + "' (";
    std::size_t const at = err.find(told);
    if (at == std::string::npos || (at > 0 && err[at - 1] != '\n'))
        return testing::AssertionFailure() << "no \"" << told << "\" in:\n" << err;
    std::size_t const lineEnd = err.find('\n', at);
    if (lineEnd == std::string::npos || !err.substr(lineEnd + 1).starts_with(next))
        return testing::AssertionFailure() << "not followed by \"" << next << "\" in:\n" << err;
    return testing::AssertionSuccess();
}

// Expects the reading to end the run on that file's read failure, with the cause and status 10,
// rather than take the failure for the end of the file; the failure is reported under the name.
inline void expectReadFailure(std::function<void()> const& read,
                              std::string const& name = unreadableFile)
{
    try {
        read();
        ADD_FAILURE() << "the read failure passed for the end of the file";
    } catch (U_StatusException const& e) {
        EXPECT_EQ(e.what(), readFailureText(name));
        EXPECT_EQ(e.getStatus(), 10);
    }
}

}  // namespace xantest
