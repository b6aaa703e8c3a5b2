/*
 * Checks how C_ProductConfigs picks the product's message file and the user message file. Each
 * test builds a ProductEnvironment, with its bin, work and home directories, and a command line
 * from makeCmdArgs. It then sets the local encoding through ScopedGlobalState and reads the chosen
 * path back as EUC text. The product file is an encoding- or language-specific name in the bin
 * directory when that name is a readable regular file, else the plain name. The user file is
 * looked for in a given directory before bin. UTF-8 locale cases run in death-test children,
 * because the locale name is worked out once per process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "CmdArgsFixture.h"
#include "frame/C_ProductConfigs.h"

using namespace cmdargstest;

namespace {

using Names = std::vector<std::string>;

// Creates empty files, since only their presence and kind matter to the lookups.
void makeFiles(std::string const& directory, Names const& names)
{
    for (std::string const& name : names) {
        xantest::writeFile(directory + "/" + name, "");
    }
}

std::string messageFileOf(C_CmdArgs const& args)
{
    return C_ProductConfigs::getMessageFilename(args).get(eceEUC);
}

// Suffix and directory go in through the create form that uses the local encoding.
std::string userFileOf(C_CmdArgs const& args, std::string const& suffix,
                       std::string const& directory)
{
    return C_ProductConfigs::getUserMessageFilename(args, KX_String::create(suffix),
                                                    KX_String::create(directory))
        .get(eceEUC);
}

}  // namespace

TEST(MessageFiles, ProductFileFollowsTheLocalEncoding)
{
    struct Case {
        ExtendedCharEncoding encoding;
        Names present;
        char const* expected;
    } const cases[] = {
        {eceEUC, {"brixpp.jp.euc.msg", "brixpp.msg"}, "brixpp.jp.euc.msg"},
        {eceEUC, {"brixpp.jp.sj.msg"}, "brixpp.msg"},
        {eceSJIS, {"brixpp.jp.sj.msg"}, "brixpp.jp.sj.msg"},
        {eceNone, {"brixpp.jp.euc.msg", "brixpp.jp.msg"}, "brixpp.msg"},
        {eceInvalid, {"brixpp.jp.msg"}, "brixpp.jp.msg"},
        {eceOldJIS, {"brixpp.jp.msg"}, "brixpp.jp.msg"},
        {eceNewJIS, {}, "brixpp.msg"},
        {eceNECJIS, {"brixpp.jp.msg"}, "brixpp.jp.msg"},
    };
    // EUC and Shift_JIS each have their own name and fall back to the plain one when only the
    // other encoding's file exists. eceNone ignores language files. eceInvalid and the JIS
    // encodings use the .jp name. The eceNewJIS row has no files, so it gets the plain name.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected + std::string(" for ") + std::to_string(c.encoding));
        ProductEnvironment environment;
        // The files are made before the command line and the encoding are set, and the lookup
        // reads them at call time.
        makeFiles(environment.bin.path(), c.present);
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        xantest::ScopedGlobalState::setLocalEncoding(c.encoding);
        EXPECT_EQ(messageFileOf(*args), environment.bin.file(c.expected));
    }
}

TEST(MessageFiles, DirectoryOrUnreadableCandidateIsPassedOver)
{
    ProductEnvironment environment;
    // A directory carrying the candidate's name is skipped in favour of the plain name.
    std::filesystem::create_directory(environment.bin.file("brixpp.jp.euc.msg"));
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    xantest::ScopedGlobalState::setLocalEncoding(eceEUC);
    EXPECT_EQ(messageFileOf(*args), environment.bin.file("brixpp.msg"));
    // A process with effective user 0 can read a file with no permission bits, so the unreadable
    // case runs only for other users.
    if (geteuid() != 0) {
        // The directory has to go before a regular file of the same name can be made.
        std::filesystem::remove(environment.bin.file("brixpp.jp.euc.msg"));
        makeFiles(environment.bin.path(), {"brixpp.jp.euc.msg"});
        std::filesystem::permissions(environment.bin.file("brixpp.jp.euc.msg"),
                                     std::filesystem::perms::none);
        EXPECT_EQ(messageFileOf(*args), environment.bin.file("brixpp.msg"));
    }
}

// Nothing is remembered between calls: a file made or removed in between changes the answer.
TEST(MessageFiles, EveryCallLooksAtTheFileSystemAgain)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    xantest::ScopedGlobalState::setLocalEncoding(eceSJIS);
    // No Shift_JIS file yet, so the plain name comes back.
    EXPECT_EQ(messageFileOf(*args), environment.bin.file("brixpp.msg"));
    makeFiles(environment.bin.path(), {"brixpp.jp.sj.msg"});
    EXPECT_EQ(messageFileOf(*args), environment.bin.file("brixpp.jp.sj.msg"));
    std::filesystem::remove(environment.bin.file("brixpp.jp.sj.msg"));
    EXPECT_EQ(messageFileOf(*args), environment.bin.file("brixpp.msg"));
}

TEST(MessageFiles, BinDirectoryFormsJoinWithoutDoubledSlash)
{
    ProductEnvironment environment;
    U_BPtr<C_CmdArgs> const args = makeCmdArgs();
    xantest::ScopedGlobalState::setLocalEncoding(eceNone);
    struct Case {
        char const* bin;
        char const* expected;
    } const cases[] = {
        {"/opt/b/", "/opt/b/brixpp.msg"},
        {"/opt/b", "/opt/b/brixpp.msg"},
        {".", "brixpp.msg"},
        {"", "brixpp.msg"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.bin);
        // ScopedEnv restores the variable when each iteration ends.
        xantest::ScopedEnv bin("BRIXPPBIN", c.bin);
        EXPECT_EQ(messageFileOf(*args), c.expected);
    }
}

TEST(MessageFiles, UserFileIsSearchedInTheDirectoryThenInBin)
{
    struct Case {
        char const* name;
        ExtendedCharEncoding encoding;
        char const* suffix;
        Names inDirectory;
        Names inBin;
        std::string expectedIn;  // "dir" or "bin"
        char const* expected;
    } const cases[] = {
        {"language first",
         eceEUC,
         "s",
         {"brixpp.usr.jp.euc.s", "brixpp.usr.s"},
         {},
         "dir",
         "brixpp.usr.jp.euc.s"},
        {"plain in directory",
         eceEUC,
         "s",
         {"brixpp.usr.s"},
         {"brixpp.usr.jp.euc.s"},
         "dir",
         "brixpp.usr.s"},
        {"bin when directory has none",
         eceEUC,
         "s",
         {},
         {"brixpp.usr.jp.euc.s"},
         "bin",
         "brixpp.usr.jp.euc.s"},
        {"untested last in bin", eceNone, "s", {"brixpp.usr.jp.euc.s"}, {}, "bin", "brixpp.usr.s"},
        {"suffix with its dot",
         eceSJIS,
         ".s",
         {"brixpp.usr.jp.sj.s"},
         {},
         "dir",
         "brixpp.usr.jp.sj.s"},
        {"empty suffix", eceEUC, "", {"brixpp.usr.jp.euc"}, {}, "dir", "brixpp.usr.jp.euc"},
        {"jis ends in a dot", eceOldJIS, "", {"brixpp.usr.jp."}, {}, "dir", "brixpp.usr.jp."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProductEnvironment environment;
        xantest::TempDir directory;
        makeFiles(directory.path(), c.inDirectory);
        makeFiles(environment.bin.path(), c.inBin);
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        xantest::ScopedGlobalState::setLocalEncoding(c.encoding);
        // Chooses which directory the expected name should sit in.
        std::string const base = c.expectedIn == "dir" ? directory.path() : environment.bin.path();
        EXPECT_EQ(userFileOf(*args, c.suffix, directory.path()), base + "/" + c.expected);
    }
}

TEST(MessageFiles, UserFileOptionsNameSuffixAndDirectory)
{
    ProductEnvironment environment;
    xantest::ScopedGlobalState::setLocalEncoding(eceNone);
    xantest::TempDir directory;
    makeFiles(directory.path(), {"brixpp.usr.mine"});
    makeFiles(environment.bin.path(), {"brixpp.usr.other"});
    makeFiles(environment.work.path(), {"brixpp.usr.here"});
    struct Case {
        std::vector<std::string> words;
        std::string expected;
    } const cases[] = {
        {{}, environment.bin.file("brixpp.usr")},
        {{"-usrfile", "other"}, environment.bin.file("brixpp.usr.other")},
        {{"-usrpath", directory.path(), "-usrfile", "mine"}, directory.file("brixpp.usr.mine")},
        {{"-usrpath", directory.path(), "-usrfile", "other"},
         environment.bin.file("brixpp.usr.other")},
        {{"-usrpath", directory.path(), "-usrfile", "none"},
         environment.bin.file("brixpp.usr.none")},
        {{"-usrpath=", "-usrfile", "here"}, "brixpp.usr.here"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected);
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        // Collects any non-option words, which these cases do not have.
        CollectingHandler orphan;
        readWords(*args, c.words, orphan);
        EXPECT_EQ(C_ProductConfigs::getUserMessageFilename(*args).get(eceEUC), c.expected);
    }
}

// The locale name is worked out once per process, so the UTF-8 cases run in processes of their
// own.
TEST(MessageFilesDeathTest, Utf8LocaleTriesTheWholeLocaleNameFirst)
{
    // The threadsafe style starts each child by re-running the test binary, so every EXPECT_EXIT
    // child works out the locale name afresh from the LANG set inside it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto const messageFileWith = [](Names const& present) {
        xantest::ScopedEnv lang("LANG", "ja_JP.UTF-8");
        ProductEnvironment environment;
        makeFiles(environment.bin.path(), present);
        U_BPtr<C_CmdArgs> const args = makeCmdArgs();
        xantest::ScopedGlobalState::setLocalEncoding(eceUTF);
        std::string const found = messageFileOf(*args);
        // Keeps only the part after the last slash, so the child compares bare names.
        return found.substr(found.rfind('/') + 1);
    };
    // The child's result comes back as its exit code. The whole locale name is tried before its
    // language part, and then the plain name is used.
    EXPECT_EXIT(
        std::exit(messageFileWith({"brixpp.ja_JP.msg", "brixpp.ja.msg"}) == "brixpp.ja_JP.msg" ? 0
                                                                                               : 1),
        testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::exit(messageFileWith({"brixpp.ja.msg"}) == "brixpp.ja.msg" ? 0 : 1),
                testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::exit(messageFileWith({}) == "brixpp.msg" ? 0 : 1), testing::ExitedWithCode(0),
                "");
}

// A locale name of two characters or fewer is one language name.
TEST(MessageFilesDeathTest, ShortLocaleNameIsTheOnlyLanguageName)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With LANG=C the single short name is used as the language part of the file name.
    EXPECT_EXIT(
        {
            xantest::ScopedEnv lang("LANG", "C");
            ProductEnvironment environment;
            makeFiles(environment.bin.path(), {"brixpp.C.msg"});
            U_BPtr<C_CmdArgs> const args = makeCmdArgs();
            xantest::ScopedGlobalState::setLocalEncoding(eceUTF);
            std::exit(messageFileOf(*args) == environment.bin.file("brixpp.C.msg") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
