#pragma once

#include <cstdlib>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "M_Diagnostic.h"
#include "M_formatMessage.h"
#include "foundation/U_Filename.h"
#include "foundation/U_Location.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_OrphanHandler.h"
#include "support/GlobalState.h"
#include "support/TestFilenames.h"
#include "support/TestFiles.h"

namespace diagtest {

using xantest::makeFilename;

inline U_Location at(U_Filename const& file, int line, int column)
{
    return U_Location(file, line, column);
}

inline U_BPtr<M_Diagnostic> diagnostic(int number, U_Location const& location = U_Location())
{
    return new M_Diagnostic(number, location);
}

// A product run of BrixPP made from nothing, with the given option words installed as the
// global command line that the argument-less accessors read; the message formatter starts
// afresh. What the run kept before is back when the object goes.
class GlobalCommandLine {
public:
    explicit GlobalCommandLine(std::vector<std::string> const& words = {})
    {
        xantest::ScopedGlobalState::install(words);
        M_resetMessageFormatter();
    }
    ~GlobalCommandLine() { M_resetMessageFormatter(); }
    GlobalCommandLine(GlobalCommandLine const&) = delete;
    GlobalCommandLine& operator=(GlobalCommandLine const&) = delete;

    xantest::ScopedGlobalState state;
    xantest::TempDir bin;
    xantest::TempDir home;
    xantest::ScopedEnv binVariable{"BRIXPPBIN", bin.path()};
    xantest::ScopedEnv homeVariable{"HOME", home.path()};
    xantest::ScopedEnv rcPath{"BRIXPPRCPATH", std::nullopt};
};

// Installs, for its lifetime, a global locale that groups digits by threes with commas, as some
// national locales do.
class GroupingGlobalLocale {
public:
    GroupingGlobalLocale()
        : m_saved(std::locale::global(std::locale(std::locale::classic(), new Punct)))
    {
    }
    ~GroupingGlobalLocale() { std::locale::global(m_saved); }
    GroupingGlobalLocale(GroupingGlobalLocale const&) = delete;
    GroupingGlobalLocale& operator=(GroupingGlobalLocale const&) = delete;

private:
    struct Punct final : std::numpunct<char> {
        char do_thousands_sep() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale m_saved;
};

// Runs the check in a fresh copy of the test program, where nothing that is kept for the run
// once it is first asked for has been made yet.
inline void expectInFreshProcess(bool (*check)())
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(check() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace diagtest
