#include <gtest/gtest.h>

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
    xantest::ScopedEnv systemVariable("TMPDIR", system.path());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        xantest::ScopedEnv productVariable("BRIXPPTEMPFILES", c.product);
        EXPECT_EQ(temporaryDirectoryOf(*args), c.expected);
        EXPECT_TRUE(isEmptyDirectory(product.path()));
        EXPECT_TRUE(isEmptyDirectory(system.path()));
    }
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
        EXPECT_EQ(failureOf(*args),
                  "Error finding temporary directory:\n"
                  "\tTried directory from environment variable "
                  "BRIXPPTEMPFILES: " +
                      c.value + "\n");
    }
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
    xantest::runUnprivileged([&] {
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        EXPECT_EQ(failureOf(*args),
                  "Error finding temporary directory:\n"
                  "\tTried directory from environment variable BRIXPPTEMPFILES: " +
                      readOnly.path() + "\n");
    });
    std::filesystem::permissions(readOnly.path(), std::filesystem::perms::owner_all);
}
