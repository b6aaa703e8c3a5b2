/*
 * Runs the analyser end to end with the Suppression Report selected, and checks the XML sections
 * it writes, its trace, its summary counts and its help text. The fixture writes the sources a.c
 * and z.c, metric files for them and for the cross-module file proj, and .err files of suppression
 * comments and diagnostics. A test may rewrite a.c.err inside a ResultWriting scope, then runs
 * brixpp with -cmaf proj and reads the sections back with file(). Later tests push the inputs to
 * sizes and depths that strain counting, matching and history reading.
 */
#include "SuppRepTestSupport.h"

#include "M_Metric.h"
#include "support/QuorvexRun.h"
#include "support/TestText.h"

namespace {

using supprepTest::at;
using supprepTest::ErrFile;

using xantest::expectInOrder;

// A project of two sources and its cross-module file, each with result files written through
// the analyser's own outputs, in a fresh working directory.
class SuppRepRun : public xantest::QuorvexFixture {
protected:
    SuppRepRun()
    {
        installProduct("brixpp", supprepTest::messageFile, "<S>STLIN \"Lines\" 1\n");
        std::string const a = m_work->file("a.c");
        std::string const z = m_work->file("z.c");
        std::string const proj = m_work->file("proj");
        xantest::writeFile(a, "int a;\n");
        xantest::writeFile(z, "int z;\n");
        // Kept alive across all the writes below, so the metric and .err files are made while it
        // exists.
        xantest::ResultWriting const writing(m_bin.path());
        for (char const* source : {"a.c", "z.c", "proj"}) {
            // A pair is read only with its metric file.
            M_Metric::append(KX_String(source), KX_String(m_work->path()), M_Metric::brixFormat);
            // Each append is closed before the next; these metric files leave the first test's
            // summary with 0 lines of code.
            M_Metric::close();
        }
        {
            ErrFile const err(m_work->file("a.c.err"));
            err.record(1, at(a, 3), "", "100", "100", at(a, 3));
            err.diagnostic(100, at(a, 3, 1));
            err.diagnostic(200, at(a, 4, 1));
        }
        {
            ErrFile const err(m_work->file("z.c.err"));
            err.record(1, at(z, 2), "", "200", "200", at(z, 2));
            err.record(1, at(z, 9), "", "100", "100", at(z, 9));
            err.record(1, at(z, 20), "TG_CST", "300", "300", at(z, 20), at(z, 25, 99));
            err.diagnostic(200, at(z, 2, 1));
            err.diagnostic(300, at(z, 21, 1));
            err.diagnostic(300, at(z, 22, 1));
        }
        {
            ErrFile const err(m_work->file("proj.err"));
            err.record(1, at(proj, 1), "", "100", "100", at(proj, 1));
            err.diagnostic(100, at(proj, 1, 1));
        }
    }

    // Takes the words by value to put the product name first, so tests pass only options and
    // sources.
    RunResult run(std::vector<std::string> words)
    {
        words.insert(words.begin(), "brixpp");
        return runQuorvex(words);
    }

    // Splits one of the run's written files into lines.
    std::vector<std::string> lines(std::string const& name) const
    {
        return xantest::splitLines(file(name));
    }
};

TEST_F(SuppRepRun, WritesTheSuppressionReportWithItsAppendixAndTracesItsSteps)
{
    RunResult const result = run(
        {"-trace", "-cmaf", "proj", "-po", "wend::report_type=Suppression Report", "a.c", "z.c"});
    ASSERT_TRUE(result.exited);
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(result.out, "");
    // The working directory is the prefix of every opened section in the trace and the directory
    // row above each file in the message table.
    std::string const w = m_work->path();
    // An empty result from xmlProblem means it found nothing wrong, so each of the six sections is
    // checked as XML.
    for (char const* section : {"suppression_report_redundant_suppressions", "suppress_by_file",
                                "continuous_suppressions_by_file", "suppression_by_message",
                                "suppress_summary", "suppress_annex_a_analysis_summary"}) {
        SCOPED_TRACE(section);
        EXPECT_EQ(xantest::xmlProblem(file(std::string(section) + ".tamf.xml")), "");
    }
    // The report's steps in the marshaller's order, with the searches' sizes: three files hold
    // hidden diagnostics, four comments are not continuous.
    expectInOrder(file("quorvex.trace"),
                  {"Calling SuppCount::getTotals()\n"
                   "Calling SuppRep_RedSupp::doRedundant()\n"
                   "Opening: " +
                   w +
                   "/suppression_report_redundant_suppressions.tamf.xml\n"
                   "At entry of potenially slow function "
                   "SuppRep_SuppCount::getDuplicateSuppressions()\n"
                   "getFileDiagSupps().size() = 3\n"
                   "fileIt->second.size() = 1\n"
                   "fileIt->second.size() = 1\n"
                   "fileIt->second.size() = 3\n"
                   "At entry of potenially slow function "
                   "SuppRep_SuppCount::getUnusedSuppressions()\n"
                   "getAnnots().size() = 4\n"
                   "Calling SuppRep_SuppByFile::doSuppByFile()\n"
                   "Opening: " +
                   w +
                   "/suppress_by_file.tamf.xml\n"
                   "Calling SuppRep_SuppByFile::doContSupp()\n"
                   "Opening: " +
                   w +
                   "/continuous_suppressions_by_file.tamf.xml\n"
                   "Calling SuppRep_SuppDetail::doSuppDetail()\n"
                   "Opening: " +
                   w +
                   "/suppression_by_message.tamf.xml\n"
                   "Opening: " +
                   w +
                   "/suppress_summary.tamf.xml\n"
                   "Calling SuppRepAppendix::writeSuppRepAppendix\n"
                   "Opening: " +
                   w +
                   "/suppress_annex_a_analysis_summary.tamf.xml\n"
                   "Calling ReportOptionsSection::writePersonSettings()\n"
                   "Calling ReportOptionsSection::writeSuppRepReportOptions()\n"
                   "Calling ViolationsTable::generateViolationsTable()\n"});
    // The details default to by message: the group section keeps its seed.
    EXPECT_EQ(file("suppression_by_group.tamf.xml").find("<tamf:h2>"), std::string::npos);
    // The cross-module file's row stands in a block of its own, between those of a.c and z.c.
    std::string const messages = file("suppression_by_message.tamf.xml");
    // The columns are 300, 100, 200 and Total, which with the file name makes the five that each
    // directory row spans. The totals are 300 hidden twice in z.c, 100 once in a.c and once in
    // proj, and 200 once in z.c, which sum to 5.
    expectInOrder(
        messages,
        {"<tamf:cell heading='1' align='right'>300</tamf:cell>\n"
         "<tamf:cell heading='1' align='right'>100</tamf:cell>\n"
         "<tamf:cell heading='1' align='right'>200</tamf:cell>\n"
         "<tamf:cell heading='1' align='right'>Total</tamf:cell>\n",
         "<tamf:cell heading='1' align='left' colspan='5'>" + w + "</tamf:cell>",
         "<tamf:cell heading='1' align='left'>a.c</tamf:cell>",
         "<tamf:cell heading='1' align='left' colspan='5'>" + w + "</tamf:cell>",
         "<tamf:cell heading='1' align='left'>proj</tamf:cell>",
         "<tamf:cell heading='1' align='left' colspan='5'>" + w + "</tamf:cell>",
         "<tamf:cell heading='1' align='left'>z.c</tamf:cell>",
         "<tamf:cell heading='2' align='left'>Total</tamf:cell>\n"
         "<tamf:cell heading='2' align='right'>2</tamf:cell>\n"
         "<tamf:cell heading='2' align='right'>2</tamf:cell>\n"
         "<tamf:cell heading='2' align='right'>1</tamf:cell>\n"
         "<tamf:cell heading='2' align='right'>5</tamf:cell>\n",
         "<tamf:h3>Most Suppressed Messages</tamf:h3>", ">300 (2)<", ">100 (2)<", ">200 (1)<"});
    // Two sources; the header lines and the cross-module file count for no file.
    expectInOrder(file("suppress_summary.tamf.xml"),
                  {"<tamf:text bold='1'>Suppression Summary</tamf:text>",
                   "Number of Files</tamf:cell>\n<tamf:cell align='right'>2<",
                   "Lines of Code</tamf:cell>\n<tamf:cell align='right'>0<",
                   "Number of Unique Messages Suppressed</tamf:cell>\n"
                   "<tamf:cell align='right'>3<",
                   "Number of Messages Suppressed</tamf:cell>\n<tamf:cell align='right'>5<",
                   "Percentage of Messages Suppressed</tamf:cell>\n"
                   "<tamf:cell align='right'>83.33%<"});
    std::string const appendix = file("suppress_annex_a_analysis_summary.tamf.xml");
    // The appendix lists only the two sources as analysed files. It ends with the settings in
    // dumpSettings' words, for no top_ten and the default message level.
    expectInOrder(appendix, {"<tamf:h2>Analysis Summary</tamf:h2>\n"
                             "<tamf:h3>List of Analysed Files</tamf:h3>\n"
                             "<tamf:file_list>\n"
                             "<tamf:filename>" +
                                 w +
                                 "/a.c</tamf:filename>\n"
                                 "<tamf:filename>" +
                                 w +
                                 "/z.c</tamf:filename>\n"
                                 "</tamf:file_list>\n"
                                 "<tamf:h3>Analysis Options</tamf:h3>\n"
                                 "<tamf:h4>Personality Options</tamf:h4>\n"
                                 "<tamf:verbatim>\n",
                             "</tamf:verbatim>\n"
                             "<tamf:h3>Report Settings</tamf:h3>\n"
                             "<tamf:verbatim>\n"
                             "top_ten: No\n"
                             "Suppression details section: Suppressions by message\n"
                             "</tamf:verbatim>\n"
                             "</tamf:section>\n"});
    // The cross-module file is not an analysed source, so the appendix has no entry for it.
    EXPECT_EQ(appendix.find("proj<"), std::string::npos);
    // The unused comment of z.c, the continuous one apart.
    expectInOrder(file("suppression_report_redundant_suppressions.tamf.xml"),
                  {"There are no duplicated suppressions.",
                   "<tamf:h3>Unused Suppressions</tamf:h3>", "<tamf:divider>1 - z.c</tamf:divider>",
                   ">9</tamf:cell>", ">z.c:9:ZOLT S 100</tamf:cell>"});
    expectInOrder(file("continuous_suppressions_by_file.tamf.xml"),
                  {"<tamf:divider>1 - z.c</tamf:divider>", ">20-25</tamf:cell>", ">300</tamf:cell>",
                   ">(7) alpha/beta </tamf:cell>"});
    expectInOrder(file("suppress_by_file.tamf.xml"),
                  {"<tamf:divider>1 - a.c</tamf:divider>", "<tamf:divider>2 - proj</tamf:divider>",
                   "<tamf:divider>3 - z.c</tamf:divider>", ">2</tamf:cell>", ">9</tamf:cell>"});
}

// With -usrfile the default details level becomes by group, matching the 3 in the options test, so
// the message section keeps its seed and the group section is written.
TEST_F(SuppRepRun, AUserMessageFileMakesTheDetailsByGroupAndTheGeneralReportWritesBoth)
{
    xantest::writeFile(m_work->file("user.msg"), "");
    RunResult const result = run({"-cmaf", "proj", "-usrfile", m_work->file("user.msg"), "-po",
                                  "wend::report_type=Suppression Report", "a.c", "z.c"});
    ASSERT_TRUE(result.exited);
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_NE(file("suppress_annex_a_analysis_summary.tamf.xml")
                  .find("top_ten: No\nSuppression details section: Suppressions by group\n"),
              std::string::npos);
    EXPECT_EQ(file("suppression_by_message.tamf.xml").find("<tamf:h2>"), std::string::npos);
    expectInOrder(
        file("suppression_by_group.tamf.xml"),
        {"<tamf:h2>Suppression by Group</tamf:h2>", "angle='90deg'>(3) Group A</tamf:cell>",
         "<tamf:h3>Most Suppressed Groups</tamf:h3>"});

    // Without the report_type setting, the run writes both detail sections despite details=none,
    // and the appendix gets no heading.
    RunResult const general = run({"-cmaf", "proj", "-po", "Suppression Report::details=none",
                                   "-po", "Suppression Report::top_ten", "a.c", "z.c"});
    ASSERT_TRUE(general.exited);
    ASSERT_EQ(general.status, 0) << general.err << general.out;
    EXPECT_NE(file("suppression_by_message.tamf.xml").find("<tamf:h2>"), std::string::npos);
    // A group name with a "/" is cut in the pie's legend.
    expectInOrder(file("suppression_by_group.tamf.xml"),
                  {"angle='90deg'>(7) alpha/beta</tamf:cell>",
                   "<tamf:h3>Most Suppressed Groups</tamf:h3>", ">beta (2)<"});
    EXPECT_EQ(file("suppress_annex_a_analysis_summary.tamf.xml").find("<tamf:h2>"),
              std::string::npos);
    // The data is the fixture's again, so the share is still 5 of 6.
    EXPECT_NE(file("suppress_summary.tamf.xml").find("83.33%"), std::string::npos);
}

TEST_F(SuppRepRun, LinesOfCodeNeverWrap)
{
    // Two sources of the most lines a metric holds and a header of three: 2^32 + 1 lines, which
    // would show as 1 in 32 bits. The header's lines count, the header itself is no file.
    xantest::writeFile(m_work->file("h.h"), "one\ntwo\nthree\n");
    for (char const* source : {"a.c", "z.c"}) {
        std::string const path = m_work->file(source);
        xantest::writeFile(m_work->file(std::string(source) + ".met"),
                           "<R>I \"" + path + "\" \"" + m_work->file("h.h") +
                               "\" 1 -\n<S>\n<S>STFIL \"" + path + "\"\n<S>STNAM \"" + path +
                               "\"\n<S>STTPP 2147483647\n");
    }
    RunResult const result =
        run({"-cmaf", "proj", "-po", "wend::report_type=Suppression Report", "a.c", "z.c"});
    ASSERT_TRUE(result.exited);
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    // The expected total is above 2147483647, so it cannot have been summed in a signed 32-bit
    // value.
    expectInOrder(file("suppress_summary.tamf.xml"),
                  {"Number of Files</tamf:cell>\n<tamf:cell align='right'>2<",
                   "Lines of Code</tamf:cell>\n<tamf:cell align='right'>4294967295<"});
}

TEST_F(SuppRepRun, ThousandsOfEqualSuppressionsOfAWholeFileHideEachDiagnosticOnce)
{
    // 8,000 equal comments over the whole of a.c, two more over line 5 alone, and a diagnostic
    // on each of 8,000 lines: every diagnostic was matched against every comment once.
    int const count = 8000;
    char const* const messages[] = {"100", "101", "200", "300"};
    std::string const a = m_work->file("a.c");
    {
        xantest::ResultWriting const writing(m_bin.path());
        ErrFile const err(m_work->file("a.c.err"));
        for (int i = 0; i < count; ++i)
            err.record(1, at(a, 1), "", "100", "300", at(a, 1), at(a, 100000));
        // The tags one and two set these comments apart from each other and from the untagged
        // ones, so each is listed on its own.
        err.record(1, at(a, 5), "one", "100", "300", at(a, 5));
        err.record(1, at(a, 5), "two", "100", "300", at(a, 5));
        for (int line = 1; line <= count; ++line)
            err.diagnostic(std::atoi(messages[line % 4]), at(a, line, 1));
    }
    RunResult const result =
        run({"-cmaf", "proj", "-po", "wend::report_type=Suppression Report", "a.c"});
    ASSERT_TRUE(result.exited);
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    // Only the diagnostic of line 5 is hidden by more than one comment: by all three, the equal
    // ones counting as one.
    std::string const redundant = file("suppression_report_redundant_suppressions.tamf.xml");
    expectInOrder(redundant,
                  {"<tamf:divider>1 - a.c</tamf:divider>", ">101</tamf:cell>", ">5</tamf:cell>",
                   ">1</tamf:cell>", ">a.c:1 - a.c:100000[]:ZOLT S 100-300</tamf:cell>",
                   ">a.c:5:ZOLT S 100-300</tamf:cell>", ">a.c:5:ZOLT S 100-300</tamf:cell>",
                   "There are no unused suppressions."});
    EXPECT_EQ(xantest::countOf(redundant, "a.c:1 - a.c:100000"), 1u);
    EXPECT_EQ(xantest::countOf(redundant, "a.c:5:ZOLT"), 2u);
    // One row for the 8,000 equal comments, one for each tagged one.
    EXPECT_EQ(xantest::countOf(file("suppress_by_file.tamf.xml"), ">1-100000</tamf:cell>"), 1u);
    // The diagnostics of a.c and the one of the cross-module file, every one of them hidden.
    expectInOrder(file("suppression_by_message.tamf.xml"),
                  {"<tamf:cell heading='2' align='left'>Total</tamf:cell>\n"
                   "<tamf:cell heading='2' align='right'>2001</tamf:cell>\n"
                   "<tamf:cell heading='2' align='right'>2000</tamf:cell>\n"
                   "<tamf:cell heading='2' align='right'>2000</tamf:cell>\n"
                   "<tamf:cell heading='2' align='right'>2000</tamf:cell>\n"
                   "<tamf:cell heading='2' align='right'>8001</tamf:cell>\n"});
    // All four messages are suppressed. The 100 column's 2001 is a.c's 2,000 plus proj's one, and
    // 8001 of 8001 hidden gives 100.00%.
    expectInOrder(file("suppress_summary.tamf.xml"),
                  {"Number of Unique Messages Suppressed</tamf:cell>\n"
                   "<tamf:cell align='right'>4<",
                   "Number of Messages Suppressed</tamf:cell>\n<tamf:cell align='right'>8001<",
                   "Percentage of Messages Suppressed</tamf:cell>\n"
                   "<tamf:cell align='right'>100.00%<"});
}

namespace {

// The location of a diagnostic on a.c line 1 whose history nests `depth` levels deep, all its
// other levels in h.h, the outermost of an include chain on a.c line 1.
struct DeepHistory {
    char const* name;
    // The number of levels to build, or for a macro history the number of entries.
    int depth;
    // Builds the diagnostic's location from the paths of a.c and h.h and the depth.
    U_Location (*make)(std::string const& a, std::string const& h, int depth);
};

U_Location deepInclude(std::string const& a, std::string const& h, int depth)
{
    U_Location location = at(a, 1, 1);
    for (int line = 2; line <= depth; ++line)
        location = U_Location(location, at(h, line).getFilename(), line, 1);
    return location;
}

U_Location deepInstantiation(std::string const& a, std::string const& h, int depth)
{
    U_Location instantiation;
    for (int line = 2; line <= depth; ++line) {
        U_Location const here = at(h, line, 1);
        instantiation = instantiation.isSet()
                            ? here.instantiateLocation(instantiation, U_getObjectDisplayName("T"))
                            : here;
    }
    return at(a, 1, 1).instantiateLocation(instantiation, U_getObjectDisplayName("T"));
}

U_Location longMacroHistory(std::string const& a, std::string const& h, int entries)
{
    // The entry for the last line is made first and points at this empty history, which ends the
    // list.
    U_BPtr<U_MacroHistory> history;
    for (int line = entries; line >= 1; --line)
        history = new U_MacroHistory(at(h, line, 1), U_getIdentifier("M"), history);
    return U_Location(at(a, 1).getFilename(), 1, 1, history);
}

}  // namespace

// C++ allows 256 nested includes and 1,024 nested instantiations; a diagnostic with a history
// that deep, or with a long macro history, is read and reported like any other.
TEST_F(SuppRepRun, DiagnosticsWithDeepHistoryAreReported)
{
    // A depth of 300 is beyond the include limit but within the instantiation one; 1,100 is beyond
    // both.
    DeepHistory const cases[] = {
        {"include 300", 300, &deepInclude},
        {"include 1100", 1100, &deepInclude},
        {"instantiation 300", 300, &deepInstantiation},
        {"instantiation 1100", 1100, &deepInstantiation},
        {"macro history 1000", 1000, &longMacroHistory},
    };
    std::string const a = m_work->file("a.c");
    std::string const h = m_work->file("h.h");
    xantest::writeFile(h, "int h;\n");
    // Each case rewrites a.c.err, and only a.c is named on the command line.
    for (DeepHistory const& c : cases) {
        SCOPED_TRACE(c.name);
        {
            xantest::ResultWriting const writing(m_bin.path());
            ErrFile const err(m_work->file("a.c.err"));
            err.record(1, at(a, 1), "", "100", "100", at(a, 1));
            err.diagnostic(100, c.make(a, h, c.depth));
            err.diagnostic(200, c.make(a, h, c.depth));
        }
        RunResult const result =
            run({"-cmaf", "proj", "-po", "wend::report_type=Suppression Report", "a.c"});
        ASSERT_TRUE(result.exited);
        ASSERT_EQ(result.status, 0) << result.err << result.out;
        EXPECT_EQ(result.out.find("1540"), std::string::npos) << result.out;
        // Message 100 of a.c and of the cross-module file hidden, message 200 not.
        expectInOrder(file("suppress_summary.tamf.xml"),
                      {"Number of Messages Suppressed</tamf:cell>\n"
                       "<tamf:cell align='right'>2<",
                       "Percentage of Messages Suppressed</tamf:cell>\n"
                       "<tamf:cell align='right'>66.66%<"});
    }
}

// Each diagnostic lies one include level below the one before, the include location given by
// index: the chain is as long as the file. A comment on the outermost line hides them all.
TEST_F(SuppRepRun, AnIncludeChainAsLongAsTheFileIsReportedInOnePass)
{
    int const depth = 16000;
    std::string const a = m_work->file("a.c");
    std::string const h = m_work->file("h.h");
    xantest::writeFile(h, "int h;\n");
    {
        xantest::ResultWriting const writing(m_bin.path());
        ErrFile const err(m_work->file("a.c.err"));
        err.record(1, at(a, 1), "", "100", "100", at(a, 1));
        U_Filename const header = at(h, 1).getFilename();
        U_Location location = at(a, 1, 1);
        for (int line = 1; line <= depth; ++line) {
            location = U_Location(location, header, line, 1);
            err.diagnostic(100, location);
        }
    }
    RunResult const result =
        run({"-cmaf", "proj", "-po", "wend::report_type=Suppression Report", "a.c"});
    ASSERT_TRUE(result.exited);
    ASSERT_EQ(result.status, 0) << result.err << result.out;
    // The 16,000 hidden in a.c plus proj's one make 16001, all of the diagnostics.
    expectInOrder(file("suppress_summary.tamf.xml"),
                  {"Number of Messages Suppressed</tamf:cell>\n"
                   "<tamf:cell align='right'>16001<",
                   "Percentage of Messages Suppressed</tamf:cell>\n"
                   "<tamf:cell align='right'>100.00%<"});
}

TEST_F(SuppRepRun, TheHelpEndsWithTheSuppressionSettings)
{
    RunResult const result = run({"-help"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    std::string const& usage = xantest::suppRepUsage;
    ASSERT_GE(result.out.size(), usage.size());
    // The suppression usage text must be the last thing the help prints.
    EXPECT_EQ(result.out.substr(result.out.size() - usage.size()), usage) << result.out;
}

}  // namespace
