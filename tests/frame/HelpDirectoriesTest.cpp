/*
 * Checks how C_ProductConfigs picks help and resource directories. A base comes from an
 * environment variable, the -usrpath option or the working directory. A subdirectory named for the
 * local encoding is used when it exists as a directory; otherwise the base itself is used. Each
 * test sets the local encoding after building its command line and queries afterwards. The
 * resource test shows the answer follows the encoding in force at query time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CmdArgsFixture.h"
#include "frame/C_ProductConfigs.h"

using namespace cmdargstest;

namespace {

void makeDirectories(std::string const& base, std::vector<std::string> const& names)
{
    for (std::string const& name : names) {
        std::filesystem::create_directories(base + "/" + name);
    }
}

std::string helpPathOf(C_CmdArgs const& args)
{
    // Converted to EUC bytes for comparison; an empty string means no help path was found.
    return C_ProductConfigs::getHelpPath(args).get(eceEUC);
}

}  // namespace

TEST(HelpDirectories, HelpPathNeedsTheVariable)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    xantest::ScopedGlobalState::setLocalEncoding(eceEUC);
    // With BRIXPPHELPFILES unset the answer is empty rather than some fallback directory.
    EXPECT_EQ(helpPathOf(*args), "");
}

TEST(HelpDirectories, HelpPathTakesTheLanguageSubdirectoryWhenThereIsOne)
{
    struct Case {
        char const* name;
        ExtendedCharEncoding encoding;
        std::vector<std::string> directories;
        std::vector<std::string> files;
        std::string expectedBelow;  // empty: the base itself
    } const cases[] = {
        {"euc", eceEUC, {"help_jp_euc", "help_jp_sj"}, {}, "help_jp_euc"},
        {"sjis", eceSJIS, {"help_jp_sj"}, {}, "help_jp_sj"},
        {"jis", eceNewJIS, {"help_jp_"}, {}, "help_jp_"},
        {"none tested", eceNone, {"help_jp_euc", "help_"}, {}, ""},
        {"missing", eceEUC, {"help_jp_sj"}, {}, ""},
        {"regular file", eceEUC, {}, {"help_jp_euc"}, ""},
    };
    // Each case gets a new environment, help directory and command line, so directories made for
    // one case cannot satisfy another. EUC prefers help_jp_euc even with help_jp_sj present,
    // eceNone ignores both help_jp_euc and help_, and a regular file with the right name does not
    // count.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProductEnvironment environment;
        xantest::TempDir help;
        makeDirectories(help.path(), c.directories);
        for (std::string const& file : c.files) {
            xantest::writeFile(help.file(file), "");
        }
        xantest::ScopedEnv helpFiles("BRIXPPHELPFILES", help.path());
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        xantest::ScopedGlobalState::setLocalEncoding(c.encoding);
        EXPECT_EQ(helpPathOf(*args),
                  c.expectedBelow.empty() ? help.path() : help.file(c.expectedBelow));
    }
}

TEST(HelpDirectories, EmptyVariableLooksBelowTheWorkingDirectory)
{
    ProductEnvironment environment;
    xantest::ScopedEnv helpFiles("BRIXPPHELPFILES", "");
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    xantest::ScopedGlobalState::setLocalEncoding(eceEUC);
    // With the variable empty and no matching subdirectory, the answer is empty rather than the
    // working directory itself.
    EXPECT_EQ(helpPathOf(*args), "");
    makeDirectories(environment.work.path(), {"help_jp_euc"});
    // This query sees the directory created after the first one, so nothing was cached; the result
    // stays relative.
    EXPECT_EQ(helpPathOf(*args), "help_jp_euc");
}

TEST(HelpDirectories, UserHelpPathFollowsUsrpath)
{
    ProductEnvironment environment;
    xantest::TempDir user;
    makeDirectories(user.path(), {"help_jp_sj"});
    xantest::ScopedGlobalState::setLocalEncoding(eceSJIS);
    U_BPtr<C_CmdArgs> const without = makeCmdArgs();
    // Without -usrpath there is no user help path, even though user holds a matching subdirectory.
    EXPECT_EQ(C_ProductConfigs::getUserHelpPath(*without).get(eceEUC), "");

    U_BPtr<C_CmdArgs> const with = makeCmdArgs();
    CollectingHandler orphan;
    readWords(*with, {"-usrpath", user.path()}, orphan);
    xantest::ScopedGlobalState::setLocalEncoding(eceSJIS);
    EXPECT_EQ(C_ProductConfigs::getUserHelpPath(*with).get(eceEUC), user.file("help_jp_sj"));
}

TEST(HelpDirectories, ResourceDirectoryFallsBackToTheDefault)
{
    ProductEnvironment environment;
    xantest::TempDir resources;
    // EUC finds jp_euc, but help_jp_sj is not taken for SJIS, which falls back to the base.
    makeDirectories(resources.path(), {"jp_euc", "help_jp_sj"});
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    xantest::ScopedGlobalState::setLocalEncoding(eceEUC);
    {
        xantest::ScopedEnv variable("XAN_TEST_RESOURCES", std::nullopt);
        // An unset variable yields the default passed in, unchanged.
        EXPECT_EQ(C_ProductConfigs::getResourceDir(*args, "XAN_TEST_RESOURCES", "/default/dir"),
                  "/default/dir");
    }
    xantest::ScopedEnv variable("XAN_TEST_RESOURCES", resources.path());
    EXPECT_EQ(C_ProductConfigs::getResourceDir(*args, "XAN_TEST_RESOURCES", "/default/dir"),
              resources.file("jp_euc"));
    xantest::ScopedGlobalState::setLocalEncoding(eceSJIS);
    EXPECT_EQ(C_ProductConfigs::getResourceDir(*args, "XAN_TEST_RESOURCES", "/default/dir"),
              resources.path());
}

// The locale name is worked out once per process, so the UTF-8 cases run in processes of their
// own.
TEST(HelpDirectoriesDeathTest, Utf8LocaleTriesTheWholeLocaleNameFirst)
{
    // The threadsafe style starts each child by running the test binary again, so each EXPECT_EXIT
    // works out the locale name from its own LANG.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const helpBelow = [](std::vector<std::string> const& present) {
        xantest::ScopedEnv lang("LANG", "ja_JP.UTF-8");
        ProductEnvironment environment;
        xantest::TempDir help;
        makeDirectories(help.path(), present);
        xantest::ScopedEnv helpFiles("BRIXPPHELPFILES", help.path());
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        xantest::ScopedGlobalState::setLocalEncoding(eceUTF);
        std::string const found = helpPathOf(*args);
        // Reduces the answer to the part below the help directory, with an empty string meaning
        // the base; the +1 skips the separating slash.
        return found == help.path() ? std::string() : found.substr(help.path().size() + 1);
    };
    // Under ja_JP.UTF-8 the whole name help_ja_JP wins over help_ja. help_ja is the next choice,
    // and with neither present the base is used.
    EXPECT_EXIT(std::exit(helpBelow({"help_ja_JP", "help_ja"}) == "help_ja_JP" ? 0 : 1),
                testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::exit(helpBelow({"help_ja"}) == "help_ja" ? 0 : 1), testing::ExitedWithCode(0),
                "");
    EXPECT_EXIT(std::exit(helpBelow({}).empty() ? 0 : 1), testing::ExitedWithCode(0), "");
}
