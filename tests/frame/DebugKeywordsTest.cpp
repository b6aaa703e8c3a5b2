/*
 * Checks the debug-keyword lookup C_hasDebug and the file checks that depend on a command line:
 * the process-wide cache of main source files, and whether a file is suppressed by a -quiet entry.
 * Each command line is built from words with the default product and a collecting orphan handler.
 * The fixture clears the main-source cache before and after every test, since it is shared by the
 * process, and creates each file or directory under the work directory first so its real path
 * exists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "CmdArgsFixture.h"
#include "foundation/U_Location.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_ProductConfigs.h"
#include "frame/C_hasDebug.h"
#include "frame/KX_Filename.h"

namespace {

namespace fs = std::filesystem;
using cmdargstest::CollectingHandler;

class DebugKeywordsTest : public ::testing::Test {
protected:
    // The cache is process-wide, so each test starts and ends with it empty.
    DebugKeywordsTest() { C_clearMainSourceFileCache(); }
    ~DebugKeywordsTest() override { C_clearMainSourceFileCache(); }

    U_BPtr<C_CmdArgs> commandLine(std::vector<std::string> const& words)
    {
        U_BPtr<C_CmdArgs> args = cmdargstest::makeCmdArgs();
        CollectingHandler orphan;
        cmdargstest::readWords(*args, words, orphan);
        return args;
    }

    KX_Filename file(std::string const& relative)
    {
        std::string const path = m_environment.work.file(relative);
        // The parent directories are created so the file's real path can be worked out.
        fs::create_directories(fs::path(path).parent_path());
        return KX_Filename::create(KX_String(path));
    }

    std::string dir(std::string const& relative)
    {
        std::string const path = m_environment.work.file(relative);
        fs::create_directories(path);
        return path;
    }

    cmdargstest::ProductEnvironment m_environment;
    // Gives back the global state, including the installed command line, after each test.
    xantest::ScopedGlobalState m_state{eceNone};
};

TEST_F(DebugKeywordsTest, KeywordsMatchWholeAndCaseSensitively)
{
    // '-deb=log' shows an abbreviated option with its value joined by '='.
    U_BPtr<C_CmdArgs> const args = commandLine({"-debug", "always-first", "-deb=log"});
    EXPECT_TRUE(C_hasDebug(args, "always-first"));
    EXPECT_TRUE(C_hasDebug(args->getOptions(), "log"));
    // Case variants, prefixes, extensions and the empty word are all no match.
    for (char const* keyword : {"Always-First", "always-first2", "always", "", "lo"}) {
        SCOPED_TRACE(keyword);
        EXPECT_FALSE(C_hasDebug(args, keyword));
    }
    // Once the line is installed, the one-argument form consults the global line; a new line
    // without the keyword still answers false.
    xantest::ScopedGlobalState::install(*args);
    EXPECT_TRUE(C_hasDebug("always-first"));
    EXPECT_FALSE(C_hasDebug(commandLine({}), "always-first"));
}

TEST_F(DebugKeywordsTest, MainSourceFilesHoldOneEntryPerRealPath)
{
    U_BPtr<C_CmdArgs> const args = commandLine({});
    KX_Filename const a = file("src/a.c");
    C_addMainSourceFile(a);
    // Named through '..', this is the same real path as a.
    C_addMainSourceFile(KX_Filename::create(KX_String(dir("src") + "/../src/a.c")));
    EXPECT_TRUE(C_isMainSourceFile(*args, a));
    EXPECT_FALSE(C_isMainSourceFile(*args, file("src/b.c")));
    // An empty location is never a main source file.
    EXPECT_FALSE(C_isMainSourceFile(*args, U_Location()));
    // Clearing the cache drops every entry, a included.
    C_clearMainSourceFileCache();
    EXPECT_FALSE(C_isMainSourceFile(*args, a));
}

// The main-source check fixes the implicit file at its first call for the whole process, so
// the case runs in a process of its own: an earlier case may have fixed another bin directory's.
using DebugKeywordsDeathTest = DebugKeywordsTest;

TEST_F(DebugKeywordsDeathTest, ImplicitFileIsNeverAMainSourceFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The implicit file is taken from the product's configuration; adding it as a main source file
    // still does not make it one.
    EXPECT_EXIT(
        {
            U_BPtr<C_CmdArgs> const args = commandLine({});
            U_Filename const implicit =
                C_ProductConfigs::getImplicitFile(*args, C_ProductConfigs::implicitLine1)
                    .getFilename();
            C_addMainSourceFile(implicit);
            bool const notMain = !C_isMainSourceFile(*args, implicit);

            // Named on the command line or not, the implicit file is suppressed under a quiet
            // entry.
            std::string const binDirectory = fs::path(implicit.getRealPath().str()).parent_path();
            U_BPtr<C_CmdArgs> const quiet = commandLine({"-quiet", binDirectory});
            bool const suppressed = C_isSuppressedFile(*quiet, implicit);
            std::exit(notMain && suppressed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(DebugKeywordsTest, QuietEntriesSuppressByRealPathPrefix)
{
    std::string const inc = dir("opt/inc");
    // The -quiet entry names the directory opt/inc.
    U_BPtr<C_CmdArgs> const args = commandLine({"-quiet", inc});
    KX_Filename const main = file("opt/inc/main.c");
    C_addMainSourceFile(main);
    struct Case {
        KX_Filename file;
        bool suppressed;
    };
    // Matching is a plain prefix of the real path, so opt/include/b.h and opt/inc.h are suppressed
    // as well; a main source file is not suppressed even under the entry.
    Case const cases[] = {
        {file("opt/inc/a.h"), true},  {file("opt/include/b.h"), true},
        {file("opt/inc.h"), true},    {main, false},
        {file("opt/other.h"), false},
    };
    // The second round is answered from the cache and must agree with the first.
    for (int round = 0; round < 2; ++round) {
        for (Case const& c : cases) {
            SCOPED_TRACE(c.file.getNormalisedName().str());
            EXPECT_EQ(C_isSuppressedFile(*args, c.file), c.suppressed);
        }
    }
    EXPECT_FALSE(C_isSuppressedFile(*args, U_Location()));
    EXPECT_FALSE(C_isSuppressedFile(*commandLine({}), file("opt/inc/c.h")));
}

TEST_F(DebugKeywordsTest, FilesSharingACacheSlotKeepTheirOwnAnswers)
{
    std::string const quiet = dir("quiet");
    U_BPtr<C_CmdArgs> const args = commandLine({"-quiet", quiet});
    // More files than slots: some must share one.
    std::vector<std::pair<KX_Filename, bool>> files;
    // Even numbers go under quiet and odd under loud, so files next to each other have different
    // answers.
    for (int i = 0; i < 600; ++i) {
        bool const suppressed = i % 2 == 0;
        std::string const name = (suppressed ? "quiet/" : "loud/") + std::to_string(i) + ".h";
        files.emplace_back(file(name), suppressed);
    }
    for (int round = 0; round < 2; ++round) {
        for (auto const& [name, suppressed] : files)
            ASSERT_EQ(C_isSuppressedFile(*args, name), suppressed) << name.getRealPath().str();
    }
}

TEST_F(DebugKeywordsTest, AlwaysFirstWorksEveryAnswerOutAfresh)
{
    std::string const quiet = dir("q");
    KX_Filename const header = file("q/h.h");
    U_BPtr<C_CmdArgs> const args = commandLine({"-quiet", quiet, "-debug", "always-first"});
    // With always-first nothing is cached: adding the header as a main source file turns the
    // answer to false, and clearing the cache turns it back.
    EXPECT_TRUE(C_isSuppressedFile(*args, header));
    C_addMainSourceFile(header);
    EXPECT_FALSE(C_isSuppressedFile(*args, header));
    C_clearMainSourceFileCache();
    EXPECT_TRUE(C_isSuppressedFile(*args, header));
}

}  // namespace
