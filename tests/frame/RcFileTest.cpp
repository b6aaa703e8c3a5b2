/*
 * Checks C_ProductConfigs::getRCFile, which looks for the product's rc dot file in each directory
 * of the product's rc path variable, in order, then in the working directory, then in HOME. A
 * candidate counts only if it is a readable regular file. Finding none gives the empty string.
 * Each call reads the environment and the file system afresh, and the names used depend on the
 * product of the command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "CmdArgsFixture.h"
#include "frame/C_ProductConfigs.h"
#include "support/Unprivileged.h"

using namespace cmdargstest;

TEST(RcFile, SearchPathComesBeforeTheWorkingDirectory)
{
    ProductEnvironment environment;
    xantest::TempDir first;
    xantest::TempDir second;
    xantest::writeFile(second.file(".brixpprc"), "-a\n");
    xantest::writeFile(environment.work.file(".brixpprc"), "-b\n");
    // The first directory in the path has no file, so the search moves on to the second before
    // ever reaching the working directory.
    xantest::ScopedEnv rcPath("BRIXPPRCPATH", first.path() + ":" + second.path());
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    EXPECT_EQ(C_ProductConfigs::getRCFile(*args), second.file(".brixpprc"));
}

TEST(RcFile, WorkingDirectoryGivesAnAbsolutePath)
{
    ProductEnvironment environment;
    xantest::writeFile(environment.work.file(".brixpprc"), "-b\n");
    xantest::writeFile(environment.home.file(".brixpprc"), "-c\n");
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    // The working-directory hit is returned absolute, through its canonical directory.
    std::string const expected =
        (std::filesystem::canonical(environment.work.path()) / ".brixpprc").string();
    EXPECT_EQ(C_ProductConfigs::getRCFile(*args), expected);
}

TEST(RcFile, DirectoryOfThatNameIsPassedOverForHome)
{
    ProductEnvironment environment;
    std::filesystem::create_directory(environment.work.file(".brixpprc"));
    xantest::writeFile(environment.home.file(".brixpprc"), "-c\n");
    // The rc path lists the work directory, where the name is a directory, so it is passed over
    // for HOME.
    xantest::ScopedEnv rcPath("BRIXPPRCPATH", environment.work.path());
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    EXPECT_EQ(C_ProductConfigs::getRCFile(*args), environment.home.file(".brixpprc"));
}

// Nothing is remembered between calls: the environment and the files are looked at each time.
TEST(RcFile, EveryCallLooksAgain)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    EXPECT_EQ(C_ProductConfigs::getRCFile(*args), "");
    xantest::writeFile(environment.home.file(".brixpprc"), "-c\n");
    EXPECT_EQ(C_ProductConfigs::getRCFile(*args), environment.home.file(".brixpprc"));
    xantest::ScopedEnv rcPath("BRIXPPRCPATH", environment.bin.path());
    xantest::writeFile(environment.bin.file(".brixpprc"), "-d\n");
    EXPECT_EQ(C_ProductConfigs::getRCFile(*args), environment.bin.file(".brixpprc"));
}

TEST(RcFile, NoneFoundGivesTheEmptyPath)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    // HOME unset, empty, missing or ":" gives nothing. The rc path values include empty segments
    // and a missing directory.
    for (std::optional<std::string> const& home :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("/no/such/home"), std::optional<std::string>(":")}) {
        SCOPED_TRACE(home.value_or("(unset)"));
        xantest::ScopedEnv homeVariable("HOME", home);
        for (std::optional<std::string> const& rcPath :
             {std::optional<std::string>(), std::optional<std::string>(""),
              std::optional<std::string>("::/nowhere:")}) {
            xantest::ScopedEnv rcPathVariable("BRIXPPRCPATH", rcPath);
            EXPECT_EQ(C_ProductConfigs::getRCFile(*args), "");
        }
    }
}

TEST(RcFile, UnreadableFileIsPassedOver)
{
    ProductEnvironment environment;
    std::string const unreadable = environment.work.file(".brixpprc");
    xantest::writeFile(unreadable, "-b\n");
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    xantest::writeFile(environment.home.file(".brixpprc"), "-c\n");
    // Runs as an ordinary user, since a privileged process could read a file with no permission
    // bits.
    xantest::runUnprivileged([&] {
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        EXPECT_EQ(C_ProductConfigs::getRCFile(*args), environment.home.file(".brixpprc"));
    });
}

TEST(RcFile, SarnUsesItsOwnNames)
{
    ProductEnvironment environment;
    xantest::TempDir sarnBin;
    xantest::ScopedEnv binVariable("SARNBIN", sarnBin.path());
    xantest::ScopedEnv sarnPath("SARNRCPATH", environment.bin.path());
    xantest::writeFile(environment.bin.file(".sarnrc"), "-x\n");
    // A file under the other product's name sits beside it and is not chosen.
    xantest::writeFile(environment.bin.file(".brixpprc"), "-x\n");
    U_BPtr<C_CmdArgs> const args = makeCmdArgs({}, "sarn");
    EXPECT_EQ(C_ProductConfigs::getRCFile(*args), environment.bin.file(".sarnrc"));
}
