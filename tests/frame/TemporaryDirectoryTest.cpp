/*
 * Checks C_ProductConfigs::getTemporaryDirectory, which tries the product's temp-files variable,
 * else TMPDIR, else /var/tmp/, and returns the first one it can use. A set but unusable product
 * variable is a U_UserException naming only that variable, with no fallback. An unusable TMPDIR is
 * passed over. Usability is probed without leaving a file: the tests check that the directories
 * stay empty, and watch one with inotify for any name created in it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "CmdArgsFixture.h"
#include "foundation/U_Exception.h"
#include "frame/C_ProductConfigs.h"
#include "support/Unprivileged.h"

using namespace cmdargstest;

namespace {

bool isEmptyDirectory(std::string const& path)
{
    return std::filesystem::is_empty(path);
}

std::string temporaryDirectoryOf(C_CmdArgs const& args)
{
    return C_ProductConfigs::getTemporaryDirectory(args).get(eceEUC);
}

// The text of the failure, or "(no failure)".
std::string failureOf(C_CmdArgs const& args)
{
    try {
        C_ProductConfigs::getTemporaryDirectory(args);
    } catch (U_UserException const& error) {
        // The whole what() text is compared by the callers.
        return error.what();
    }
    return "(no failure)";
}

}  // namespace

// The product's variable wins over TMPDIR; either way no probe file is left behind.
TEST(TemporaryDirectory, UsableVariableIsTakenAsItIsAndLeavesNoProbe)
{
    ProductEnvironment environment;
    xantest::TempDir product;
    xantest::TempDir system;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    struct Case {
        char const* name;
        std::optional<std::string> product;
        std::string expected;
    } const cases[] = {
        {"product variable", product.path(), product.path()},
        {"product variable with a slash", product.path() + "/", product.path() + "/"},
        {"system variable", std::nullopt, system.path()},
    };
    // TMPDIR stays set throughout; it is used only in the case where the product variable is
    // unset.
    xantest::ScopedEnv systemVariable("TMPDIR", system.path());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        xantest::ScopedEnv productVariable("BRIXPPTEMPFILES", c.product);
        EXPECT_EQ(temporaryDirectoryOf(*args), c.expected);
        EXPECT_TRUE(isEmptyDirectory(product.path()));
        EXPECT_TRUE(isEmptyDirectory(system.path()));
    }
}

// The probe of a directory gets no name there: a run killed while it probes, even by SIGKILL,
// leaves nothing in a directory that others share. Watched for names made in it.
TEST(TemporaryDirectory, TheProbeMakesNoNameInTheDirectory)
{
    ProductEnvironment environment;
    xantest::TempDir directory;
    // Skips where this file system refuses O_TMPFILE.
    int const unnamed = ::open(directory.path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (unnamed < 0) {
        GTEST_SKIP() << "the file system of " << directory.path() << " makes no unnamed files";
    }
    ::close(unnamed);
    // Non-blocking, so a read with no queued event returns -1 at once instead of waiting.
    int const watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, directory.path().c_str(), IN_CREATE), 0);
    xantest::ScopedEnv productVariable("BRIXPPTEMPFILES", directory.path());
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    EXPECT_EQ(temporaryDirectoryOf(*args), directory.path());
    char events[4096];
    // -1 means no IN_CREATE event was queued while the directory was probed.
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "a name was made in the directory";
    ::close(watch);
}

TEST(TemporaryDirectory, UnusableProductVariableFailsWithoutFallingBack)
{
    ProductEnvironment environment;
    xantest::TempDir system;
    xantest::ScopedEnv systemVariable("TMPDIR", system.path());
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    std::string const regularFile = environment.work.file("plain");
    xantest::writeFile(regularFile, "x");
    struct Case {
        char const* name;
        std::string value;
    } const cases[] = {
        {"missing directory", "/no/such/directory"},
        {"empty value", ""},
        {"regular file", regularFile},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        xantest::ScopedEnv productVariable("BRIXPPTEMPFILES", c.value);
        // Even an empty value is reported rather than falling back to TMPDIR.
        EXPECT_EQ(failureOf(*args),
                  "Error finding temporary directory:\n"
                  "\tTried directory from environment variable "
                  "BRIXPPTEMPFILES: " +
                      c.value + "\n");
    }
    // TMPDIR was never probed either.
    EXPECT_TRUE(isEmptyDirectory(system.path()));
}

TEST(TemporaryDirectory, FallsBackToVarTmpWithItsSlash)
{
    if (!std::filesystem::is_directory("/var/tmp")) {
        GTEST_SKIP() << "no /var/tmp here";
    }
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    std::string const regularFile = environment.work.file("plain");
    xantest::writeFile(regularFile, "x");
    for (std::optional<std::string> const& system :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(regularFile)}) {
        SCOPED_TRACE(system.value_or("(unset)"));
        xantest::ScopedEnv systemVariable("TMPDIR", system);
        // An unset or empty TMPDIR, or one naming a regular file, falls back to /var/tmp with its
        // slash.
        EXPECT_EQ(temporaryDirectoryOf(*args), "/var/tmp/");
    }
}

TEST(TemporaryDirectory, ReadOnlyDirectoryIsUnusable)
{
    ProductEnvironment environment;
    xantest::TempDir readOnly;
    std::filesystem::permissions(
        readOnly.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    xantest::ScopedEnv productVariable("BRIXPPTEMPFILES", readOnly.path());
    // Runs as an ordinary user, since a privileged process could write into the directory despite
    // its mode.
    xantest::runUnprivileged([&] {
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        EXPECT_EQ(failureOf(*args),
                  "Error finding temporary directory:\n"
                  "\tTried directory from environment variable BRIXPPTEMPFILES: " +
                      readOnly.path() + "\n");
    });
    std::filesystem::permissions(readOnly.path(), std::filesystem::perms::owner_all);
}
