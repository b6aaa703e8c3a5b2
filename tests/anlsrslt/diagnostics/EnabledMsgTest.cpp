#include <gtest/gtest.h>

#include "DiagnosticsTestSupport.h"
#include "M_MessageTextTable.h"
#include "M_enabledMsg.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/KX_Filename.h"

using namespace diagtest;

namespace {

class EnabledMsg : public ::testing::Test {
protected:
    // The main source file list is global, so the files each test registers are cleared when the
    // test ends.
    ~EnabledMsg() override { C_clearMainSourceFileCache(); }

    // Installs the words as the global command line with a message file of two groups, in place
    // of the one installed before: that one goes first, so nothing of it is put back after.
    void install(std::vector<std::string> const& words)
    {
        m_global.reset();
        m_global = std::make_unique<GlobalCommandLine>(words);
        xantest::ScopedGlobalState::setLocalEncoding(eceNone);
        xantest::writeFile(m_global->bin.file("brixpp.msg"),
                           "#define emThree 3\n10 emThree ten\n20 emNone twenty\n");
        // Reloads the message text table so that it reads the file just written to the new bin
        // directory.
        M_updateMessageTextTable(false);
    }

    // A file of the file system, so that its real path can lie under a "quiet" entry.
    KX_Filename realFile(xantest::TempDir const& directory, std::string const& name)
    {
        // The file is created first, so the name refers to a real file whose real path can be
        // resolved.
        xantest::writeFile(directory.file(name), "");
        return KX_Filename::create(KX_String::create(U_String(directory.file(name))));
    }

    // Held through a pointer so install can end one global command line before making the next.
    std::unique_ptr<GlobalCommandLine> m_global;
};

}  // namespace

// -only limits messages to the numbers it names, and repeated uses add up. -nomsg turns a number
// off even when -only names it, and with neither option every number passes. The full filter
// agrees with the number filter for a plain diagnostic.
TEST_F(EnabledMsg, NumberFilterOnlyAndNomsg)
{
    struct Case {
        std::vector<std::string> words;
        int number;
        bool enabled;
    } const cases[] = {
        {{}, 5, true},
        {{"-only", "5"}, 5, true},
        {{"-only", "5"}, 6, false},
        {{"-only", "5", "-nomsg", "5"}, 5, false},
        {{"-nomsg", "5"}, 5, false},
        {{"-nomsg", "5"}, 6, true},
        {{"-only", "5", "-only", "6"}, 6, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.number);
        install(c.words);
        M_MessageNumberFilter numbers;
        EXPECT_EQ(numbers.enabled(c.number), c.enabled);
        M_MessageFilter full(numbers);
        EXPECT_EQ(full.enabled(M_Diagnostic(c.number)), c.enabled);
    }
}

TEST_F(EnabledMsg, HardErrorsPassTheFullFilterOnly)
{
    install({"-nomsg", "5", "-suppresslvl", "99", "-hdrsuppress"});
    M_Diagnostic d(5, at(makeFilename("/nowhere/h.h"), 1, 1));
    d.m_hardError = true;
    d.m_hiddenByPragma = true;
    M_MessageNumberFilter numbers;
    M_MessageFilter full(numbers);
    EXPECT_TRUE(full.enabled(d));
    EXPECT_FALSE(numbers.enabled(d.m_msgNumber));
}

// -suppresslvl 3 turns off 10, whose level is defined as 3, but not 20. -suppresslvl 99 turns off
// 20 and also 4242, which the file does not list. With the option repeated, level 3 is still
// suppressed.
TEST_F(EnabledMsg, SuppressedLevels)
{
    struct Case {
        std::vector<std::string> words;
        int number;
        bool enabled;
    } const cases[] = {
        {{"-suppresslvl", "3"}, 10, false},
        {{"-suppresslvl", "3"}, 20, true},
        {{"-suppresslvl", "99"}, 20, false},
        {{"-suppresslvl", "99"}, 4242, false},
        {{"-suppresslvl", "4", "-suppresslvl", "3"}, 10, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.number);
        install(c.words);
        M_MessageNumberFilter numbers;
        EXPECT_EQ(M_MessageFilter(numbers).enabled(M_Diagnostic(c.number)), c.enabled);
    }
}

TEST_F(EnabledMsg, HiddenByPragmaFailsUnlessHiddenWarningsAreAsked)
{
    M_Diagnostic hidden(5);
    hidden.m_hiddenByPragma = true;
    M_Diagnostic byUser(5);
    byUser.m_hiddenByUser = true;
    {
        install({});
        M_MessageNumberFilter numbers;
        M_MessageFilter full(numbers);
        EXPECT_FALSE(full.enabled(hidden));
        EXPECT_TRUE(full.enabled(byUser));
    }
    install({"-hiddenwarnings"});
    M_MessageNumberFilter numbers;
    EXPECT_TRUE(M_MessageFilter(numbers).enabled(hidden));
}

// With -hdrsuppress, a diagnostic in a registered main source or with no location passes and one
// in a header does not. The same filter object follows a later command line without the switch.
TEST_F(EnabledMsg, HeaderSwitchIsReadAtEveryCall)
{
    xantest::TempDir sources;
    KX_Filename const main = realFile(sources, "main.c");
    KX_Filename const header = realFile(sources, "h.h");
    C_addMainSourceFile(main);
    install({"-hdrsuppress"});
    M_MessageNumberFilter numbers;
    M_MessageFilter full(numbers);
    EXPECT_TRUE(full.enabled(M_Diagnostic(5, at(main, 1, 1))));
    EXPECT_FALSE(full.enabled(M_Diagnostic(5, at(header, 1, 1))));
    EXPECT_TRUE(full.enabled(M_Diagnostic(5)));
    install({});
    EXPECT_TRUE(full.enabled(M_Diagnostic(5, at(header, 1, 1))));
}

// -quiet rejects files whose real path lies under its directory, except a registered main source
// there; files elsewhere pass.
TEST_F(EnabledMsg, QuietEntriesSuppressTheirFilesExceptMainSources)
{
    xantest::TempDir quiet;
    xantest::TempDir other;
    KX_Filename const quietHeader = realFile(quiet, "q.h");
    KX_Filename const quietMain = realFile(quiet, "main.c");
    KX_Filename const otherHeader = realFile(other, "o.h");
    C_addMainSourceFile(quietMain);
    install({"-quiet", quiet.path()});
    M_MessageNumberFilter numbers;
    M_MessageFilter full(numbers);
    EXPECT_FALSE(full.enabled(M_Diagnostic(5, at(quietHeader, 1, 1))));
    EXPECT_TRUE(full.enabled(M_Diagnostic(5, at(quietMain, 1, 1))));
    EXPECT_TRUE(full.enabled(M_Diagnostic(5, at(otherHeader, 1, 1))));
    // The header itself decides, not the file that includes it.
    EXPECT_FALSE(full.enabled(M_Diagnostic(5, U_Location(at(quietMain, 2, 0), quietHeader, 1, 1))));
}

// After first use, the filters keep the -only and -suppresslvl values they read, and the absence
// of -hiddenwarnings, even after a new command line is installed.
TEST_F(EnabledMsg, OptionListsAreFrozenAtFirstUse)
{
    install({"-only", "5", "-suppresslvl", "3"});
    M_MessageNumberFilter numbers;
    M_MessageFilter full(numbers);
    EXPECT_TRUE(full.enabled(M_Diagnostic(5)));
    install({"-only", "6", "-hiddenwarnings"});
    EXPECT_TRUE(numbers.enabled(5));
    EXPECT_FALSE(numbers.enabled(6));
    M_Diagnostic hidden(5);
    hidden.m_hiddenByPragma = true;
    EXPECT_FALSE(full.enabled(hidden));
}

// The number and diagnostic overloads of M_enabledMsgByNumber each freeze the options at their own
// first call. The number overload keeps -only 5, so it still rejects 6, while the diagnostic
// overload, first called under -only 6, lets six through.
TEST(EnabledMsgGlobal, EachNumberFilterOverloadKeepsItsOwnCopy)
{
    expectInFreshProcess([] {
        auto global = std::make_unique<GlobalCommandLine>(std::vector<std::string>{"-only", "5"});
        bool const byNumber = M_enabledMsgByNumber(5) && !M_enabledMsgByNumber(6);
        // The first goes before the second comes, so that nothing of it is put back after.
        global.reset();
        global = std::make_unique<GlobalCommandLine>(std::vector<std::string>{"-only", "6"});
        U_BPtr<M_Diagnostic> const six = diagnostic(6);
        bool const byDiagnostic = M_enabledMsgByNumber(six) && M_enabledMsgByNumber(6) == false;
        return byNumber && byDiagnostic && M_enabledMsg(six);
    });
}
