/*
 * Tests the M_Output facade, which sends diagnostics and suppression records to whichever writer
 * is open, by capturing standard output and comparing it with expected lines. Each test sets a
 * command line through diagtest::GlobalCommandLine, opens a writer (simple, format, null or a
 * diagnostic file), sends errors, informations and suppression records, then checks the text and
 * the facade's counters. The fixture's destructor closes the writer and clears the
 * main-source-file cache, so no test sees another's writer or cache. Tests that depend on options
 * read once per process run in a fresh process and report mismatches through same().
 */
#include <cstdio>
#include <functional>
#include <iostream>

#include <gtest/gtest.h>

#include "ErrFilesTestSupport.h"
#include "M_Output.h"
#include "M_formatMessage.h"
#include "files/M_OutputBase.h"
#include "files/M_OutputText.h"
#include "frame/C_MainSourceFiles.h"

using namespace errtest;

namespace {

// Returns only what run writes to standard output; text it writes to standard error is not part of
// the result.
std::string printed(std::function<void()> const& run)
{
    ::testing::internal::CaptureStdout();
    run();
    return ::testing::internal::GetCapturedStdout();
}

// In a fresh process a failed comparison cannot reach the test's report; it is written on
// standard error instead.
bool same(std::string const& actual, std::string const& expected)
{
    if (actual != expected) {
        std::cerr << "expected:\n" << expected << "actual:\n" << actual << "\n";
    }
    return actual == expected;
}

// Builds a diagnostic with no parameters; with the default U_Location() the writers print the
// place as nofile.cc:0, as the expected lines below show.
U_BPtr<M_Diagnostic> diagnosticAt(int number, U_Location const& location = U_Location())
{
    return new M_Diagnostic(number, location);
}

class Output : public ::testing::Test {
protected:
    // Runs after every test body, so the writer a test opened and the main source files it
    // registered are gone before the next test starts.
    ~Output() override
    {
        M_Output::close();
        C_clearMainSourceFileCache();
    }

    U_Filename const fileA = xantest::makeFilename("src/a.c");
};

}  // namespace

TEST_F(Output, SimpleLinesOfDiagnostics)
{
    diagtest::GlobalCommandLine global;
    // The simple writer prints file:line:column, the number and the parameter count; a column of 0
    // or below is left out, as the second and third expected lines show.
    M_Output::open_simple();
    U_Location const here(fileA, 12, 7);
    U_BPtr<M_Diagnostic> const hidden = diagnosticAt(3305, here);
    hidden->m_hiddenByPragma = true;
    U_Location const inc(U_Location(U_Location(xantest::makeFilename("a.c"), 5, 1),
                                    xantest::makeFilename("b.h"), 2, 1),
                         xantest::makeFilename("inc.h"), 3, 1);
    EXPECT_EQ(printed([&] {
                  M_Output::error(diagnosticAt(3305, here));
                  M_Output::error(diagnosticAt(3305, U_Location(fileA, 12, 0)));
                  M_Output::error(diagnosticAt(3305, U_Location(fileA, 12, -3)));
                  M_Output::error(hidden);
                  // Hidden informations are dropped while hidden warnings are not asked for.
                  M_Output::information(hidden);
                  M_Output::information(diagnosticAt(3306));
              }),
              "src/a.c:12:7: Msg=3305 #params=0\n"
              "src/a.c:12: Msg=3305 #params=0\n"
              "src/a.c:12: Msg=3305 #params=0\n"
              "src/a.c:12:7: Msg=3305 #params=0 hidden by pragma\n"
              "nofile.cc:0: Msg=3306 #params=0\n");
    // Every error call counts, the hidden one too: four calls, four errors. Two informations are
    // counted though one line is printed, because the dropped hidden information is still counted.
    EXPECT_EQ(M_Output::numberOfErrors(), 4);
    EXPECT_EQ(M_Output::numberOfInformations(), 2);

    // With showInclLoc each include step is appended as a nested "incl {...}" with message 1599,
    // from the innermost file outward.
    diagtest::GlobalCommandLine withIncludes({"-debug", "showInclLoc"});
    EXPECT_EQ(printed([&] { M_Output::error(diagnosticAt(3305, inc)); }),
              "inc.h:3:1: Msg=3305 #params=0 incl {b.h:2:1: Msg=1599 #params=0 incl {a.c:5:1: "
              "Msg=1599 #params=0}}\n");
}

TEST_F(Output, SuppressionRecordLines)
{
    diagtest::GlobalCommandLine global;
    M_Output::open_simple();
    U_Location const tag(xantest::makeFilename("a.c"), 10, 5);
    U_Location const one(xantest::makeFilename("a.c"), 1, 1);
    EXPECT_EQ(printed([&] {
                  M_Output::supLocation(tag, "T", tag);
                  // Ranges are joined by commas: equal ends print once (1), different ends as 5-9,
                  // an empty second end prints only the first (7); the negative column of the end
                  // location prints as *.
                  M_Output::supSuppression(1, tag, "T", {{"1", "1"}, {"5", "9"}, {"7", ""}}, tag,
                                           U_Location(xantest::makeFilename("a.c"), 20, -1));
                  M_Output::supSuppression(one, "T", {}, one);
                  // With an unset location the record prints as nofile.cc:0 and Unknown instead of
                  // SUP.
                  M_Output::supSuppression(2, U_Location(), "B", {{"1", "2"}}, one, one);
                  M_Output::supLocation(one.addHashLine(xantest::makeFilename("g.y"), 77), "H",
                                        one);
              }),
              "a.c:10:5: LOC:T:{a.c:10:5:}\n"
              "a.c:10:5: SUP:T:1,5-9,7:{a.c:10:5:}-{a.c:20:*:}\n"
              "a.c:1:1: SUP:T::{a.c:1:1:}\n"
              "nofile.cc:0 Unknown:B:{a.c:1:1:}-{a.c:1:1:}\n"
              "g.y:77:1: LOC:H:{a.c:1:1:}\n");

    // hideSupRecs drops the suppression record but not the diagnostic after it.
    diagtest::GlobalCommandLine hiding({"-debug", "hideSupRecs"});
    EXPECT_EQ(printed([&] {
                  M_Output::supLocation(tag, "T", tag);
                  M_Output::error(diagnosticAt(1, tag));
              }),
              "a.c:10:5: Msg=1 #params=0\n");
}

TEST_F(Output, FacadeCountsReplacesAndRefusesWithoutWriter)
{
    diagtest::GlobalCommandLine global;
    // With no writer open, sending a diagnostic writes a line to standard error and throws the int
    // 17.
    M_Output::close();
    ::testing::internal::CaptureStderr();
    try {
        M_Output::information(diagnosticAt(1));
        ADD_FAILURE() << "sent";
    } catch (int status) {
        EXPECT_EQ(status, 17);
    }
    // error is refused the same way, and its line uses the same words as information's.
    EXPECT_THROW(M_Output::error(diagnosticAt(1)), int);
    std::string const errors = ::testing::internal::GetCapturedStderr();
    // Two lines, each the facade's name, the line of its check and the same words.
    std::istringstream lines(errors);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_EQ(line.substr(0, 9), "M_Output:");
        EXPECT_EQ(line.substr(line.find(": ")), ": Cannot send information before open().");
    }
    EXPECT_EQ(count, 2);

    // Suppression records without a writer are dropped silently.
    M_Output::supLocation(U_Location(fileA, 1, 1), "T", U_Location(fileA, 1, 1));

    struct Case {
        int kind;
        M_IOFormat::Type opened;
    } const appendCases[] = {{0, M_IOFormat::simple},
                             {1, M_IOFormat::format},
                             {4, M_IOFormat::simple},
                             {5, M_IOFormat::none},
                             {6, M_IOFormat::simple}};
    // append to an unreadable destination and open leave the same format per kind: kinds 0, 4 and
    // 6 give simple, 1 gives format, 5 gives none.
    for (Case const& c : appendCases) {
        SCOPED_TRACE(c.kind);
        M_Output::append(kx("a.c"), kx("/nonexistent"), static_cast<M_IOFormat::Type>(c.kind));
        EXPECT_EQ(M_OutputCommon::m_outputFormat, c.opened);
        M_Output::open(kx("a.c"), static_cast<M_IOFormat::Type>(c.kind));
        EXPECT_EQ(M_OutputCommon::m_outputFormat, c.opened);
    }

    // The null writer prints nothing, suppression records included, but still counts.
    M_Output::open_null();
    U_BPtr<M_Diagnostic> const hard = diagnosticAt(2, U_Location(fileA, 1, 1));
    hard->m_hardError = true;
    EXPECT_EQ(printed([&] {
                  // A hard error counts as an error and the plain diagnostic after it as an
                  // information, giving the 1 and 1 checked below.
                  M_outputDiagnostic(hard);
                  M_outputDiagnostic(diagnosticAt(3));
                  M_Output::supLocation(U_Location(fileA, 1, 1), "T", U_Location(fileA, 1, 1));
              }),
              "");
    EXPECT_EQ(M_Output::numberOfErrors(), 1);
    EXPECT_EQ(M_Output::numberOfInformations(), 1);
    M_OutputBase* const nullWriter = M_OutputCommon::m_outputRep;
    // Opening a diagnostic file at an unwritable path for these kinds leaves the null writer in
    // place.
    for (int kind : {1, 4, 5, 6}) {
        M_Output::open_errfile(kx("/nonexistent/x.err"), static_cast<M_IOFormat::Type>(kind));
        EXPECT_EQ(M_OutputCommon::m_outputRep, nullWriter);
    }
    // Closing twice is accepted and keeps the counters: the error count stays 1.
    M_Output::close();
    M_Output::close();
    EXPECT_EQ(M_Output::numberOfErrors(), 1);
    // A simple-kind open_errfile resets the error count to 0 and sets the simple format even
    // though the path cannot be written.
    M_Output::open_errfile(kx("/nonexistent/x.err"), M_IOFormat::simple);
    EXPECT_EQ(M_Output::numberOfErrors(), 0);
    EXPECT_EQ(M_OutputCommon::m_outputFormat, M_IOFormat::simple);
}

TEST_F(Output, MessageFilterOfTheTextWriters)
{
    // With -hdrsuppress, configEnabledMsg refuses a diagnostic in a file that is not a registered
    // main source file unless it is a hard error; one without a location passes.
    diagtest::GlobalCommandLine global({"-hdrsuppress"});
    C_clearMainSourceFileCache();
    C_addMainSourceFile(fileA);
    U_BPtr<M_Diagnostic> const inHeader =
        diagnosticAt(4, U_Location(xantest::makeFilename("h.h"), 1, 1));
    EXPECT_TRUE(configEnabledMsg(diagnosticAt(4)));
    EXPECT_TRUE(configEnabledMsg(diagnosticAt(4, U_Location(fileA, 1, 1))));
    EXPECT_FALSE(configEnabledMsg(inHeader));
    inHeader->m_hardError = true;
    EXPECT_TRUE(configEnabledMsg(inHeader));
}

TEST_F(Output, MessageListsAreReadOnceForTheTextWriters)
{
    diagtest::expectInFreshProcess([] {
        // Message 1 passes; 2 is in the -only list but removed by -nomsg; 3 is outside the list,
        // but its hard-error copy passes.
        diagtest::GlobalCommandLine global({"-only", "1", "-only", "2", "-nomsg", "2"});
        U_BPtr<M_Diagnostic> const hard = diagnosticAt(3);
        hard->m_hardError = true;
        bool const first = configEnabledMsg(diagnosticAt(1)) &&
                           !configEnabledMsg(diagnosticAt(2)) &&
                           !configEnabledMsg(diagnosticAt(3)) && configEnabledMsg(hard);
        // A new empty command line does not reset the lists: 3 is still refused, since they were
        // read once.
        diagtest::GlobalCommandLine later;
        return first && !configEnabledMsg(diagnosticAt(3));
    });
}

TEST_F(Output, HiddenInformationsWithHiddenWarningsAndMacroWarnings)
{
    diagtest::expectInFreshProcess([] {
        diagtest::GlobalCommandLine global({"-hiddenwarnings", "-hidemacrowarnings"});
        U_Filename const a = xantest::makeFilename("a.c");
        U_BPtr<M_Diagnostic> const pragma = diagnosticAt(8, U_Location(a, 1, 1));
        pragma->m_hiddenByPragma = true;
        U_Location const expanded(
            a, 2, 1, new U_MacroHistory(U_Location(a, 3, 1), U_getIdentifier("M"), nullptr));
        M_Output::open_simple();
        bool const shown = same(printed([&] {
                                    M_Output::information(pragma);
                                    M_Output::information(diagnosticAt(9, expanded));
                                }),
                                "a.c:1:1: Msg=8 #params=0 hidden by pragma\n"
                                "a.c:2:1: Msg=9 #params=0\n");
        M_Output::close();
        return shown;
    });
}

// The context of a formatted diagnostic: instantiation, include, the macro expansions from the
// innermost out, then the sub-diagnostics, each at one level below.
TEST_F(Output, FormattedLinesWithTheirContext)
{
    diagtest::expectInFreshProcess([] {
        // Lines print as file:line:column|level|number, except that message 5 prints nothing; its
        // sub-diagnostic 78 prints no line, and the format writer adds none for the suppression
        // record.
        diagtest::GlobalCommandLine global({"-format", "%?n==5%(%:%f:%l:%c|%u|%n%)"});
        U_Filename const a = xantest::makeFilename("a.c");
        U_Location const included(
            U_Location(a, 3, 1), xantest::makeFilename("h.h"), 40, 5,
            new U_MacroHistory(
                U_Location(a, 7, 1), U_getIdentifier("OUTER"),
                new U_MacroHistory(U_Location(a, 8, 1), U_getIdentifier("INNER"), nullptr)));
        // The context gives 1597 at the instantiation point a.c:90:3, 1599 at the include site
        // a.c:3:1, then 1598 for INNER at level 1 and OUTER at level 2, then sub-diagnostic 77 at
        // level 1.
        U_Location const located =
            included.instantiateLocation(U_Location(a, 90, 3), U_getObjectDisplayName("T<int>"));
        U_BPtr<M_Diagnostic> const diagnostic = diagnosticAt(3305, located);
        diagnostic->addParameter(diagnosticAt(77, U_Location(a, 9, 2)));
        U_BPtr<M_Diagnostic> const empty = diagnosticAt(5, U_Location(a, 1, 1));
        empty->addParameter(diagnosticAt(78, U_Location(a, 9, 2)));
        M_Output::open_format();
        bool const lines = same(printed([&] {
                                    M_Output::error(diagnostic);
                                    M_Output::information(empty);
                                    M_Output::supLocation(located, "T", located);
                                }),
                                "h.h:40:5|0|3305\n"
                                "a.c:90:3|1|1597\n"
                                "a.c:3:1|1|1599\n"
                                "a.c:8:1|1|1598\n"
                                "a.c:7:1|2|1598\n"
                                "a.c:9:2|1|77\n");
        M_Output::close();
        return lines;
    });
}

TEST_F(Output, DefaultFormatString)
{
    diagtest::expectInFreshProcess([] {
        diagtest::GlobalCommandLine global({"-expandfilenames-"});
        U_BPtr<M_Diagnostic> const diagnostic =
            diagnosticAt(3305, U_Location(xantest::makeFilename("/real/a.c", "a.c"), 12, 7));
        // Without -format the writer prints what M_formatMessage gives for this string at level 0.
        std::string const format = "%f:%l:%c: %?u==0%(%?h%(Err%:Msg%)%:-->%) (%g;%N) %R(%u,  )%t";
        M_Output::open_format();
        bool const line = same(printed([&] { M_Output::error(diagnostic); }),
                               M_formatMessage(format, diagnostic, 0) + "\n");
        M_Output::close();
        // With -expandfilenames- the short name a.c is printed instead of /real/a.c, so the
        // formatted line starts with it.
        return line && format.size() == 60 &&
               M_formatMessage(format, diagnostic, 0).find("a.c") == 0;
    });
}

TEST_F(Output, FormattedContextFollowsTheMessageFilter)
{
    diagtest::expectInFreshProcess([] {
        // -only 3305 drops information 3306, but error 3307 is printed anyway; the include context
        // of 3305 adds no line, because its message 1599 is outside the list.
        diagtest::GlobalCommandLine global({"-format", "%l|%u|%n", "-only", "3305"});
        U_Filename const a = xantest::makeFilename("a.c");
        U_Location const included(U_Location(a, 3, 1), xantest::makeFilename("h.h"), 40, 5);
        M_Output::open_format();
        bool const lines = same(printed([&] {
                                    M_Output::information(diagnosticAt(3305, included));
                                    M_Output::information(diagnosticAt(3306, included));
                                    M_Output::error(diagnosticAt(3307, included));
                                }),
                                "40|0|3305\n40|0|3307\n");
        M_Output::close();
        return lines;
    });
}

// With "nogen" on, the current diagnostic-file writer offers informations to the number filter;
// errors are always written.
TEST_F(Output, NoGenFiltersInformationsOfTheCurrentFileWriter)
{
    diagtest::expectInFreshProcess([] {
        diagtest::GlobalCommandLine global({"-nomsg", "5"});
        xantest::TempDir dir;
        U_Location const here(xantest::makeFilename("/s/a.c"), 1, 1);
        // The file writer opened here takes the -nomsg list into account for informations only.
        M_Output::open_errfile_ferrin2(kx(dir.file("x.err")));
        M_Output::information(diagnosticAt(5, here));
        M_Output::information(diagnosticAt(6, here));
        M_Output::error(diagnosticAt(5, here));
        M_Output::close();
        U_BPtr<M_InputFerrin> const input = M_InputFerrin::open(kx(dir.file("x.err")));
        // Information 5 is filtered out while information 6 and error 5 are written, so reading
        // back finds exactly two diagnostics, 6 then 5, in the order they were sent.
        if (!input.isSet() || input->getDiagEnd() - input->getDiagBegin() != 2) {
            return false;
        }
        return (*input->getDiagBegin())->m_msgNumber == 6 &&
               (*(input->getDiagBegin() + 1))->m_msgNumber == 5;
    });
}
