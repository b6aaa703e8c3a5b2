/*
 * Exercises the quality report sections through an XMLFormat writer that puts each section in its
 * own file under a temporary directory. The sections take their input from process-wide lists in
 * FileList, Metrics and MessageCount rather than from arguments. So SetUp clears those lists and
 * restores the brixpp options before each test, and files() fills in the source files, their
 * message counts and the single file metric VDXLTOT. section() reads a written section back by
 * title. Calling installProduct("brix") partway through a test switches the global options, so the
 * same section can be checked again without its class parts.
 */
#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"
#include "reports/quality/QualityAnalysis.h"
#include "reports/quality/QualityAppendix.h"
#include "reports/quality/QualitySummary.h"
#include "reports/standard/FileList.h"
#include "reports/standard/MessageCount.h"
#include "reports/standard/Metrics.h"
#include "reports/standard/Trace.h"
#include "reports/writer/XMLFormat.h"
#include "support/QuorvexRun.h"
#include "support/TestFiles.h"

#include <fstream>
#include <sstream>

namespace {

// Files of the run: names that live as long as the process, as the reading layer's do.
char const* const f1 = "/src/f1.c";
char const* const f2 = "/src/f2.c";
char const* const f3 = "/src/f3.c";
// x1 and x2 differ only in their directory, so their bars carry the same label, x.c.
char const* const x1 = "/a/x.c";
char const* const x2 = "/b/x.c";

void installProduct(char const* product)
{
    // The directory is static, so one temporary directory serves every call for the life of the
    // process. The product's bin variable points at it while the arguments are built and made
    // global.
    static xantest::TempDir bin;
    xantest::ScopedEnv binDirectory(xantest::binVariable(product), bin.path());
    U_BPtr<C_CmdArgs> const args(new C_CmdArgs(product));
    args->assignToGlobalOptions();
}

class QualitySectionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Options go back to brixpp first, since a test that switches to brix would otherwise hand
        // its options on to the next test.
        installProduct("brixpp");
        m_writer = std::make_unique<XMLFormat>(m_dir.path());
        FileList::getSrcFilesRaw().clear();
        FileList::getSrcFiles().clear();
        Metrics::fileMetNames().clear();
        Metrics::funcMetNames().clear();
        Metrics::classMetNames().clear();
        MessageCount::getFileMess().clear();
    }

    // Appends to the raw source list, so a test that runs several cases must clear that list
    // first; the file metric list is replaced, not appended to.
    void files(std::vector<std::pair<char const*, unsigned>> const& counts)
    {
        for (auto const& [name, count] : counts) {
            FileList::getSrcFilesRaw().push_back(name);
            MessageCount::getFileMess()[name] = count;
        }
        Metrics::fileMetNames() = {"VDXLTOT"};
    }

    std::string section(std::string const& title) const
    {
        // The file name comes from the title through sectionFileName; a missing file yields the
        // "(no file)" marker, which tests compare against.
        std::ifstream in(m_dir.file(xantest::sectionFileName(title)));
        if (!in)
            return "(no file)";
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    xantest::TempDir m_dir;
    std::unique_ptr<XMLFormat> m_writer;
};

using xantest::countOf;
using xantest::expectInOrder;

TEST_F(QualitySectionsTest, FileSectionRanksFilesByDecreasingQuality)
{
    // Counts 0, 5 and 10 span the scale, with fewer messages ranking higher: 0 gives 100%, 5 gives
    // 50% and 10 gives 0%. The bars appear twice in order before the level table, where each file
    // lands in a different level. The empty standard error shows no warning was printed.
    files({{f1, 0}, {f2, 5}, {f3, 10}});
    testing::internal::CaptureStderr();
    QualityAnalysis::doFile(m_writer.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::string const document = section("File Metrics Quality Analysis");
    expectInOrder(document,
                  {"<tamf:h2>File Metrics</tamf:h2>",
                   "<tamf:text>Files in Order of Decreasing Quality:</tamf:text>", "<tamf:eoln/>",
                   "[100%] f1.c", "[50%] f2.c", "[0%] f3.c", "[100%] f1.c", "[50%] f2.c",
                   "[0%] f3.c", "<tamf:h3>Number of Files per Quality Level</tamf:h3>",
                   " Bad (0% - 19%) (1)", " Poor (20% - 39%) (0)", " Average (40% - 59%) (1)",
                   " Good (60% - 79%) (0)", " Excellent (80% - 100%) (1)", "</tamf:section>"});
}

// Message counts that put bars on both sides of every bound between two levels (percentages are
// truncated: 80 of 100 messages already give 19%). Each bound belongs to the level it names.
TEST_F(QualitySectionsTest, EachLevelHoldsBothItsBounds)
{
    static char const* const names[] = {"/src/p100.c", "/src/p80.c", "/src/p79.c", "/src/p60.c",
                                        "/src/p59.c",  "/src/p40.c", "/src/p39.c", "/src/p20.c",
                                        "/src/p19.c",  "/src/p0.c"};
    // With 0 and 100 as the ends of the scale, every level receives exactly two files, one at each
    // of its bounds.
    unsigned const counts[] = {0, 20, 21, 40, 41, 60, 61, 79, 80, 100};
    std::vector<std::pair<char const*, unsigned>> entries;
    for (std::size_t i = 0; i < std::size(names); ++i)
        entries.emplace_back(names[i], counts[i]);
    files(entries);
    QualityAnalysis::doFile(m_writer.get());
    std::string const document = section("File Metrics Quality Analysis");
    expectInOrder(document,
                  {"[100%] p100.c", "[80%] p80.c", "[79%] p79.c", "[60%] p60.c", "[59%] p59.c",
                   "[40%] p40.c", "[39%] p39.c", "[20%] p20.c", "[19%] p19.c", "[0%] p0.c"});
    expectInOrder(document,
                  {" Bad (0% - 19%) (2)", " Poor (20% - 39%) (2)", " Average (40% - 59%) (2)",
                   " Good (60% - 79%) (2)", " Excellent (80% - 100%) (2)"});
}

// Scores that span nothing put every bar at 75.
TEST_F(QualitySectionsTest, OneFileOrFilesOfEqualValuesAreGood)
{
    struct Case {
        char const* name;
        std::vector<std::pair<char const*, unsigned>> counts;
        std::vector<std::string> texts;
    } const cases[] = {
        {"one file",
         {{f2, 4}},
         {"[75%] f2.c", " Bad (0% - 19%) (0)", " Good (60% - 79%) (1)",
          " Excellent (80% - 100%) (0)"}},
        {"equal values",
         {{f1, 6}, {f2, 6}, {f3, 6}},
         {"[75%] f1.c", "[75%] f2.c", "[75%] f3.c", " Bad (0% - 19%) (0)", " Good (60% - 79%) (3)",
          " Excellent (80% - 100%) (0)"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // files() only appends, so the previous case's files are dropped before this case's are
        // added.
        FileList::getSrcFilesRaw().clear();
        files(c.counts);
        QualityAnalysis::doFile(m_writer.get());
        expectInOrder(section("File Metrics Quality Analysis"), c.texts);
    }
}

TEST_F(QualitySectionsTest, EqualLabelsAreSeparateBars)
{
    // Counts 2 and 8 are the two ends, giving 100% and 0%. Two bars with the same label show the
    // files are kept apart rather than merged by name.
    files({{x1, 2}, {x2, 8}});
    QualityAnalysis::doFile(m_writer.get());
    std::string const document = section("File Metrics Quality Analysis");
    expectInOrder(document, {"[100%] x.c", "[0%] x.c"});
}

TEST_F(QualitySectionsTest, NothingToScoreIsOneLineOnStandardError)
{
    struct Case {
        char const* name;
        void (*analysis)(OutputFormat*);
        char const* title;
        char const* error;
    };
    // Each analysis with nothing to score writes one line to standard error, nothing to standard
    // output, and no section file.
    Case const cases[] = {
        {"files", QualityAnalysis::doFile, "File Metrics Quality Analysis",
         "Quality Report: no file metrics specified\n"},
        {"functions", QualityAnalysis::doFunc, "Function Metrics Quality Analysis",
         "Quality Report: error in function metrics specification\n"},
        {"classes", QualityAnalysis::doClass, "Class Metrics Quality Analysis",
         "Quality Report: no class metrics specified\n"},
    };
    // Files without file metrics, and a model without functions or classes.
    FileList::getSrcFilesRaw().push_back(f1);
    Metrics::funcMetNames() = {"STCYC"};
    Metrics::classMetNames() = {"STCBO"};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        c.analysis(m_writer.get());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(section(c.title), "(no file)");
    }
}

TEST_F(QualitySectionsTest, SummaryShowsClassRowsExceptForBrix)
{
    FileList::getSrcFilesRaw() = {f1, f2};
    FileList::getSrcFiles() = {f1, f2, f3};
    Metrics::fileMetNames() = {"VDXLTOT", "VDXLDEN", "STTPP"};
    Metrics::funcMetNames() = {"STCYC"};
    Metrics::classMetNames() = {"STCBO", "STDIT"};
    // Builds the exact markup of one two-cell row, so each expected row checks its label and its
    // value together.
    auto row = [](char const* label, unsigned value) {
        return std::string("<tamf:row>\n<tamf:cell align='left'>") + label +
               "</tamf:cell>\n<tamf:cell align='right'>" + std::to_string(value) +
               "</tamf:cell>\n</tamf:row>";
    };
    QualitySummary::doSummary(m_writer.get());
    std::string document = section("Quality Summary");
    // Total Number of Files counts getSrcFiles (3), while Number of Source Files counts the raw
    // list (2); lines, classes and functions are 0 in this setup.
    expectInOrder(document, {"<tamf:text bold='1'>Quality Summary</tamf:text>",
                             row("Total Number of Files", 3), row("Lines of Code", 0),
                             row("Number of Source Files", 2), row("Number of File Metrics", 3),
                             row("Number of Classes", 0), row("Number of Class Metrics", 2),
                             row("Number of Functions", 0), row("Number of Function Metrics", 1),
                             "</tamf:table>"});

    installProduct("brix");
    QualitySummary::doSummary(m_writer.get());
    document = section("Quality Summary");
    // Under brix the two class rows are left out, leaving six of the eight.
    EXPECT_EQ(countOf(document, "<tamf:row>"), 6u);
    EXPECT_EQ(countOf(document, "Class"), 0u);
}

TEST_F(QualitySectionsTest, DescriptionOfMetricsDropsQuotesAndUnknownCodes)
{
    std::map<U_String, U_String>& descriptions = Metrics::metricDescription();
    // The description map is process-wide, so it is saved here and put back at the end of the
    // test.
    std::map<U_String, U_String> const saved = descriptions;
    descriptions["VDXLTOT"] = "VDXLTOT: Total number of messages in file";
    descriptions["STQQQ"] = "\"Lines of \"quoted\" code\" ";
    descriptions["STQQR"] = "Cut at the last \"quote\" here";
    // From the expected lines, the unknown STNONE is left out and the duplicate VDXLTOT is written
    // at both places. Outer quotes and the trailing space are removed while inner quotes stay, and
    // text after the last quote is cut.
    Metrics::fileMetNames() = {"VDXLTOT", "STNONE", "STQQQ", "VDXLTOT", "STQQR"};
    Metrics::funcMetNames() = {"STNONE"};
    Metrics::classMetNames() = {};
    auto line = [](std::string const& text) {
        return "<tamf:nbsp/><tamf:text>" + text + "</tamf:text>\n<tamf:eoln/>";
    };
    // A function list holding only an unknown code, and an empty class list, each give this one
    // line.
    std::string const notConsidered = line("Not considered in report");
    QualityAppendix::writeAppendixA3DescriptionOfMetrics(m_writer.get());
    std::string document = section("Quality Appendix A3 Description of Metrics");
    expectInOrder(
        document,
        {"<tamf:h3>Description of Metrics</tamf:h3>", "<tamf:text>File Metrics</tamf:text>",
         line("VDXLTOT: Total number of messages in file"), line("Lines of \"quoted\" code"),
         line("VDXLTOT: Total number of messages in file"), line("Cut at the last \"quote"),
         "<tamf:text>Function Metrics</tamf:text>", notConsidered,
         "<tamf:text>Class Metrics</tamf:text>", notConsidered, "</tamf:section>"});

    installProduct("brix");
    QualityAppendix::writeAppendixA3DescriptionOfMetrics(m_writer.get());
    document = section("Quality Appendix A3 Description of Metrics");
    // Under brix the class part is dropped, so only the function part's placeholder line remains.
    EXPECT_EQ(countOf(document, "Class Metrics"), 0u);
    EXPECT_EQ(countOf(document, "Not considered in report"), 1u);
    descriptions = saved;
}

TEST_F(QualitySectionsTest, AppendixWritesItsFiveSectionsAndTracesTheCalls)
{
    xantest::TempDir work;
    // The trace file is written to the working directory, so the test runs in a temporary one and
    // reads quorvex.trace from there.
    xantest::ScopedCwd cwd(work.path());
    Metrics::fileMetNames() = {"VDXLTOT"};
    do_trace().set_trace_on();
    testing::internal::CaptureStderr();
    QualityAppendix::writeQualityAppendix(m_writer.get(), {"/src/a&b.c", "/src/c.c"});
    // The captured standard error is discarded; capturing it only keeps that output out of the
    // test log.
    testing::internal::GetCapturedStderr();
    do_trace().set_trace_off();

    // The trace names the A1 and A3 appendices and then the two options sections, in the order
    // they were written.
    std::string const trace = xantest::readFile(work.file("quorvex.trace"));
    expectInOrder(trace, {"Calling QualityAppendix::writeAppendixA1PrincipalComponentAnalysis\n",
                          "Calling QualityAppendix::writeAppendixA3DescriptionOfMetrics\n",
                          "Calling ReportOptionsSection::writePersonSettings()\n",
                          "Calling ReportOptionsSection::writeQualityReportOptions()\n"});

    expectInOrder(
        section("Quality Appendix A1 PCA"),
        {"<tamf:h2>Analysis Summary</tamf:h2>", "<tamf:h3>Principal Component Analysis</tamf:h3>",
         "<tamf:text>Metrics data can be thought of as a table with rows representing "
         "individual entities",
         "<tamf:eoln/>\n<tamf:eoln/>",
         "<tamf:text>PCA is a technique for deriving a new set of Cartesian axes",
         "</tamf:text>\n<tamf:eoln/>\n</tamf:section>"});
    EXPECT_NE(section("Quality Appendix A3 Description of Metrics"), "(no file)");
    // The ampersand in /src/a&b.c comes back as &amp;, so file names are escaped as XML text.
    expectInOrder(section("Quality List of Analysed Files"),
                  {"<tamf:h3>List of Analysed Files</tamf:h3>", "<tamf:file_list>",
                   "<tamf:filename>/src/a&amp;b.c</tamf:filename>",
                   "<tamf:filename>/src/c.c</tamf:filename>", "</tamf:file_list>"});
    expectInOrder(section("Quality Analysis Options"),
                  {"<tamf:h3>Analysis Options</tamf:h3>", "<tamf:h4>Personality Options</tamf:h4>",
                   "</tamf:section>"});
    // No class metrics are set, so the class heading is followed by No metrics selected.
    expectInOrder(section("Quality Report Settings"),
                  {"<tamf:h3>Report Settings</tamf:h3>", "Class Metrics:", "No metrics selected",
                   "File Metrics:", "Function Metrics:", "Project Metrics:", "full_name: No",
                   "bar_style: diamond", "</tamf:section>"});
}

}  // namespace
