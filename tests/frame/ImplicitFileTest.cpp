/*
 * Checks C_ProductConfigs::getImplicitFile, which returns a location at a fixed line and column 0
 * of implicit.h in the directory named by BRIXPPBIN. Without the debug word "always-first", the
 * first answer for a line is cached for the process. A later call from another command line, or
 * through the global form, then returns that same record. With the word, calls build new records.
 * A call that fails because BRIXPPBIN is unset throws C_ConfigurationException and leaves no cache
 * behind. The cache-sensitive cases run in child processes so they start with an empty cache.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "CmdArgsFixture.h"
#include "foundation/U_Location.h"
#include "frame/C_ConfigurationException.h"
#include "frame/C_ProductConfigs.h"

using namespace cmdargstest;

namespace {

struct Implicit {
    std::string realPath;
    std::string path;
    int line;
    int column;
};

Implicit implicitOf(C_CmdArgs const& args, C_ProductConfigs::ImplicitFileLine which)
{
    // Copies the parts out so cases can compare plain strings and numbers.
    U_Location const location = C_ProductConfigs::getImplicitFile(args, which);
    return {location.getFilename().getRealPath().str(),
            location.getFilename().getNormalisedName().str(), location.getLine(),
            location.getColumn()};
}

// A command line that asks for every implicit-file answer afresh.
U_BPtr<C_CmdArgs> alwaysFirst()
{
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    CollectingHandler orphan;
    // The handler receives whatever readWords reports; the test does not look at it.
    readWords(*args, {"-debug", "always-first"}, orphan);
    return args;
}

}  // namespace

// Other code of the process may already have asked for the first line without "always-first",
// which caches it for good; these cases use the other lines.
TEST(ImplicitFile, LocatesFixedLinesOfImplicitHInTheBinDirectory)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = alwaysFirst();
    // The real path resolves any symlinks in the bin directory, while the normalised path keeps
    // the bin path as the environment gives it.
    std::string const bin = std::filesystem::canonical(environment.bin.path()).string();
    struct Case {
        C_ProductConfigs::ImplicitFileLine which;
        int line;
    } const cases[] = {
        {C_ProductConfigs::implicitLine11, 11}, {C_ProductConfigs::implicitLine21, 21},
        {C_ProductConfigs::implicitLine35, 35}, {C_ProductConfigs::implicitLine45, 45},
        {C_ProductConfigs::implicitLine54, 54}, {C_ProductConfigs::implicitLine65, 65},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.line);
        Implicit const implicit = implicitOf(*args, c.which);
        EXPECT_EQ(implicit.line, c.line);
        EXPECT_EQ(implicit.column, 0);
        EXPECT_EQ(implicit.path, environment.bin.file("implicit.h"));
        EXPECT_EQ(implicit.realPath, bin + "/implicit.h");
    }
}

TEST(ImplicitFile, PathIsJoinedFromAnyBinDirectory)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = alwaysFirst();
    std::string const here = std::filesystem::canonical(".").string();
    struct Case {
        char const* bin;
        char const* path;
        std::string realPath;
    } const cases[] = {
        {"/opt/nosuch/b", "/opt/nosuch/b/implicit.h", "/opt/nosuch/b/implicit.h"},
        {"/opt/nosuch/b/", "/opt/nosuch/b/implicit.h", "/opt/nosuch/b/implicit.h"},
        {".", "implicit.h", here + "/implicit.h"},
        {"", "implicit.h", here + "/implicit.h"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.bin);
        // Scoped to one iteration, so each case sees only its own BRIXPPBIN.
        xantest::ScopedEnv bin("BRIXPPBIN", c.bin);
        Implicit const implicit = implicitOf(*args, C_ProductConfigs::implicitLine65);
        EXPECT_EQ(implicit.path, c.path);
        EXPECT_EQ(implicit.realPath, c.realPath);
    }
}

// The cache lives for the whole process, so the case runs in a process of its own.
TEST(ImplicitFileDeathTest, FirstAnswerIsKeptWithoutAlwaysFirst)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ProductEnvironment environment;
            U_BPtr<C_CmdArgs> const args = makeCmdArgs();
            U_BPtr<C_CmdArgs> const other = makeCmdArgs();
            U_Location const first =
                C_ProductConfigs::getImplicitFile(*args, C_ProductConfigs::implicitLine1);
            xantest::ScopedEnv bin("BRIXPPBIN", "/elsewhere");
            U_Location const second =
                C_ProductConfigs::getImplicitFile(*other, C_ProductConfigs::implicitLine1);
            xantest::ScopedGlobalState::install(*other);
            U_Location const global =
                C_ProductConfigs::getImplicitFile(C_ProductConfigs::implicitLine1);
            bool const same = first.getFilename().getNormalisedName().str() ==
                                  environment.bin.file("implicit.h") &&
                              second.isSameMemory(first) && global.isSameMemory(first) &&
                              first.getLine() == 1 && first.getColumn() == 0;
            std::exit(same ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ImplicitFile, AlwaysFirstBuildsARecordAtEveryCall)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = alwaysFirst();
    U_Location const first =
        C_ProductConfigs::getImplicitFile(*args, C_ProductConfigs::implicitLine35);
    U_Location const second =
        C_ProductConfigs::getImplicitFile(*args, C_ProductConfigs::implicitLine35);
    // Each call gives a new record, yet with an equal filename and the same line.
    EXPECT_FALSE(second.isSameMemory(first));
    EXPECT_TRUE(second.getFilename() == first.getFilename());
    EXPECT_EQ(second.getLine(), 35);
}

// Nothing is kept from a failed call: the next call with the variable set answers.
TEST(ImplicitFileDeathTest, UnsetBinVariableIsAConfigurationErrorAndCachesNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The inner scope ends before the second call and restores BRIXPPBIN, so that call succeeds
    // only if the failed one cached nothing.
    EXPECT_EXIT(
        {
            ProductEnvironment environment;
            U_BPtr<C_CmdArgs> const args = makeCmdArgs();
            bool thrown = false;
            {
                xantest::ScopedEnv bin("BRIXPPBIN", std::nullopt);
                try {
                    C_ProductConfigs::getImplicitFile(*args, C_ProductConfigs::implicitLine45);
                } catch (C_ConfigurationException const&) {
                    thrown = true;
                }
            }
            U_Location const later =
                C_ProductConfigs::getImplicitFile(*args, C_ProductConfigs::implicitLine45);
            bool const built =
                later.getFilename().getNormalisedName().str() == environment.bin.file("implicit.h");
            std::exit(thrown && built ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
