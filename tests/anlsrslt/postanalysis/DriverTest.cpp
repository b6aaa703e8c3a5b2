/*
 * Tests P_Driver through a small subclass: how the command line picks single-file or cross-module
 * analysis, how getFiles builds the list of (output directory, source) pairs, and what exec() and
 * the stand-alone PI_Initialise entry deliver to a report client. Each callback turns one delivery
 * into a text event in the shared RunLog, so a test compares the whole ordered event list with an
 * expected one. The fixture clears that log and works in the directory its ProductEnvironment
 * provides. Metric files are written there beforehand with M_Metric, so a run has records to read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "M_InputFerrin.h"
#include "M_Metric.h"
#include "M_Output.h"
#include "P_AnalysisRecords.h"
#include "P_Diagnostic.h"
#include "P_Driver.h"
#include "PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/C_ConfigurationException.h"
#include "frame/KX_FileStat.h"
#include "postanalysis.h"
#include "postanalysis/P_OutputFile.h"
#include "support/MetricEntities.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

namespace fs = std::filesystem;
namespace me = metricentities;

// Gives P_Driver a fixed name and version text and the setup callback, which exec() runs only
// after the arguments pass its checks.
class TestDriver final : public P_Driver {
public:
    explicit TestDriver(SetupCallback setup) : P_Driver("TestDriver 1.0", setup) {}
};

// What the report client of these tests saw during a run.
struct RunLog {
    std::vector<std::string> events;
    // Stays atSingleFile unless setup runs and stores the type it was given, so a multi-file value
    // shows that setup was reached.
    P_DriverBase::AnalysisType type = P_DriverBase::atSingleFile;
};

// A function-local static, because the callbacks are plain functions with no context argument. It
// outlives every test, which is why the fixture resets it.
RunLog& runLog()
{
    static RunLog log;
    return log;
}

bool onSource(P_Source* source)
{
    // Builds e.g. "source 2/4 f2.c" from the file counter and total. Only the file name is kept,
    // so the events do not depend on the working directory, and the cross-module pair gets "
    // cross" appended. The stand-alone entry leaves the counter at 0, as in "source 0/3 a.c".
    runLog().events.push_back("source " + std::to_string(source->getFileCnt()) + "/" +
                              std::to_string(source->getFileTotal()) + " " +
                              fs::path(PI_getSourceFilename(source)).filename().string() +
                              (PI_isSourceCrossModuleFilename(source) ? " cross" : ""));
    return true;
}

void onNewSymbol(P_Symbol*, P_Define* define)
{
    runLog().events.push_back(std::string("symbol ") + PI_getDefineQualName(define));
}

void onAlloc(P_Alloc* alloc)
{
    runLog().events.push_back(std::string("alloc ") + PI_getAllocQualName(alloc) + " " +
                              std::to_string(PI_getAllocLine(alloc)));
}

void onGraph(P_ControlGraph* graph)
{
    std::string text = std::string("graph ") + PI_getControlGraphQualName(graph);
    // The handle is passed by value to the Next call, yet the walk advances, because its position
    // is held under the handle's id. The links and lines written by writeMetrics give "graph
    // drvOneFn 0-1 1-2 L4 L5".
    for (PI_ControlGraphEdgesIterHan edge = PI_getFirstControlGraphEdge(graph);
         !PI_isControlGraphEdgesIterEnd(edge); PI_getControlGraphEdgesIterNext(edge)) {
        P_ControlGraphEdge* data = PI_getControlGraphEdgesIterData(edge);
        text += " " + std::to_string(PI_getControlGraphEdgeStart(data)) + "-" +
                std::to_string(PI_getControlGraphEdgeEnd(data));
    }
    for (PI_ControlGraphLinesIterHan line = PI_getFirstControlGraphLine(graph);
         !PI_isControlGraphLinesIterEnd(line); PI_getControlGraphLinesIterNext(line)) {
        text += " L" + std::to_string(PI_getControlGraphLinesIterData(line));
    }
    runLog().events.push_back(text);
}

void onEnd()
{
    runLog().events.push_back("end");
}

void onDiagnostic(P_Diagnostic* diagnostic, bool)
{
    // Only the message number is logged, read from the diagnostic's record.
    runLog().events.push_back("diagnostic " +
                              std::to_string(P_getDiagnosticRecord(*diagnostic)->m_msgNumber));
}

// Records the analysis type, logs "setup" and registers the callbacks used in every run.
// onDiagnostic is left out, so only setupWritingOwnOutputs sees diagnostics.
void setup(U_BPtr<C_CmdArgs> const&, P_DriverBase::AnalysisType const& type)
{
    runLog().type = type;
    runLog().events.push_back("setup");
    PI_configureOnSource(&onSource);
    // Registering the same function twice still gives one source event per pair in every expected
    // log.
    PI_configureOnSource(&onSource);
    PI_configureOnNewSymbol(&onNewSymbol);
    PI_configureOnAlloc(&onAlloc);
    PI_configureOnControlGraph(&onGraph);
    PI_configureOnEnd(&onEnd);
}

// The client also writes to the run's own outputs before any pair is read: a declaration to the
// metric output and a diagnostic of its own to the diagnostic output.
void setupWritingOwnOutputs(U_BPtr<C_CmdArgs> const& args, P_DriverBase::AnalysisType const& type)
{
    setup(args, type);
    PI_configureOnDiagnostic(&onDiagnostic);
    // An absolute path to the same f1.c the run lists, so the declaration and the diagnostic
    // belong to a file of the run.
    std::string const file = fs::canonical(".").string() + "/f1.c";
    me::Function function;
    function.location = U_Location(KX_Filename::create(KX_String(file)), 2, 1);
    function.name = "drvOwnFn";
    // Read back with the cross-module pair: the expected log shows "symbol drvOwnFn" after "source
    // 2/2 proj cross", not with f1.c.
    M_Metric::defineFunction(function, M_Metric::declaration);
    // Arrives as "diagnostic 4711" just before "end".
    PI_warn(PI_createDiagnostic(4711, file.c_str(), 3));
}

class DriverTest : public ::testing::Test {
protected:
    DriverTest() { runLog() = RunLog(); }

    // The driver with its files and command line read from the words, as the program's entry
    // leaves it before exec().
    U_BPtr<C_CmdArgs> prepare(TestDriver& driver, std::vector<std::string> const& words)
    {
        U_BPtr<C_CmdArgs> args = postanalysistest::makeCmdArgs(words);
        // Parsed before the driver gets them, so checkArguments, getFiles and exec all see the
        // processed command line.
        args->process(driver.getOrphanHandler());
        driver.setCmdArgs(args);
        return args;
    }

    // Canonical, so it compares equal with the resolved paths the driver reports.
    std::string here() const { return fs::canonical(".").string(); }

    // A metric file of the source in the directory, written by the project's metric writer.
    void writeMetrics(std::string const& directory, std::string const& source,
                      std::string const& prefix)
    {
        U_Location const at(KX_Filename::create(KX_String(here() + "/" + source)), 4, 1);
        me::Function function;
        function.location = at;
        function.name = prefix + "Fn";
        me::Object object;
        object.location = at;
        object.name = prefix + "Obj";
        object.externalLinkage = true;
        // Opens the source's metric file in the directory. Every call below writes to it until
        // close().
        M_Metric::append(KX_String(source), KX_String(directory), M_Metric::brixFormat);
        M_Metric::defineFunction(function, M_Metric::declaration);
        // The declaration and the definition of one function give a single "symbol ...Fn" event in
        // the runs.
        M_Metric::defineFunction(function, M_Metric::definition);
        M_Metric::defineObject(object, M_Metric::definition);
        M_Metric::allocation(object, M_Metric::arrayAllocation, U_Location(at.getFilename(), 7, 3));
        M_Metric::functionStructure(function);
        M_Metric::functionStructure(0, 1);
        M_Metric::functionStructure(1, 2);
        M_Metric::functionStructure(std::vector<int>{4, 5});
        M_Metric::close();
    }

    postanalysistest::ProductEnvironment environment;
};

TEST_F(DriverTest, AnalysisTypeFollowsTheCrossModuleOptionAndTheNumberOfSources)
{
    struct Row {
        std::vector<std::string> words;
        char const* error;
        int type;
    };
    // The expected type is checkArguments' result, 1 for single-file and 2 for cross-module.
    // "-cmaf proj" takes proj as its value and leaves no input file. A source given twice counts
    // once, so {"a.c","a.c"} is still single-file.
    Row const rows[] = {
        {{}, "ERROR: Single file analysis must have exactly one input file.\n\n", 0},
        {{"a.c", "b.c"}, "ERROR: Single file analysis must have exactly one input file.\n\n", 0},
        {{"-cmaf="}, "ERROR: Multi file analysis requires at least one input file.\n\n", 0},
        {{"-cmaf", "proj"}, "ERROR: Multi file analysis requires at least one input file.\n\n", 0},
        {{"-cmaf=", "a.c"}, "ERROR: CrossModuleAnalysisFile (cmaf) must specify a filename\n\n", 0},
        {{"a.c"}, nullptr, 1},
        {{"a.c", "a.c"}, nullptr, 1},
        {{"-cmaf", "proj", "a.c", "b.c"}, nullptr, 2},
    };
    for (Row const& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.words));
        TestDriver driver(&setup);
        U_BPtr<C_CmdArgs> args = prepare(driver, row.words);
        if (row.error) {
            try {
                // The whole message, newlines included, is the exception's text, and it carries no
                // return code.
                driver.checkArguments(args, driver.getOrphanHandler());
                ADD_FAILURE() << "no exception";
            } catch (C_ConfigurationException const& error) {
                EXPECT_STREQ(error.what(), row.error);
                EXPECT_FALSE(error.isReturnCodeSet());
            }
            // The run stops before the client is set up.
            EXPECT_THROW(driver.exec(), C_ConfigurationException);
            // There is no "setup" event because exec() failed its checks before running the
            // callback.
            EXPECT_TRUE(runLog().events.empty());
        } else {
            EXPECT_EQ(driver.checkArguments(args, driver.getOrphanHandler()), row.type);
        }
    }
}

TEST_F(DriverTest, WorkListPutsTheCrossModulePairLastBesideItsOwnFile)
{
    fs::create_directory("out");
    fs::create_directory("proj");
    TestDriver driver(&setup);
    U_BPtr<C_CmdArgs> args = prepare(
        driver, {"-op", "out", "f1.c", "f2.c", "f1.c", "-cmaf", "proj/x.prj", "proj/x.prj"});
    P_DriverBase::FileList const list =
        driver.getFiles(args, driver.getOrphanHandler(), P_DriverBase::atMultiFile);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (auto const& [directory, file] : list) {
        pairs.emplace_back(directory.get(eceEUC), file.getNormalisedName().str());
    }
    std::string const out = here() + "/out";
    // The duplicate f1.c is dropped and plain sources get the -op directory. The project file
    // appears twice: as a plain source under out, and last as the cross-module pair under its own
    // directory.
    EXPECT_EQ(
        pairs,
        (std::vector<std::pair<std::string, std::string>>{
            {out, "f1.c"}, {out, "f2.c"}, {out, "proj/x.prj"}, {here() + "/proj", "proj/x.prj"}}));
    // getFiles also leaves P_OutputFile set to the last pair, the cross-module one.
    EXPECT_EQ(P_OutputFile::getOutputPath().get(eceEUC), here() + "/proj");
    EXPECT_EQ(P_OutputFile::getSource().getRealPath().str(), here() + "/proj/x.prj");
}

TEST_F(DriverTest, SingleFileRunTakesItsNamesFromTheOnePair)
{
    fs::create_directory("out");
    TestDriver driver(&setup);
    U_BPtr<C_CmdArgs> args = prepare(driver, {"-op", "out", "a.c"});
    P_DriverBase::FileList const list =
        driver.getFiles(args, driver.getOrphanHandler(), P_DriverBase::atSingleFile);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(P_OutputFile::getOutputPath().get(eceEUC), here() + "/out");
    EXPECT_EQ(P_OutputFile::getSource().getRealPath().str(), here() + "/a.c");
}

TEST_F(DriverTest, RunReadsEveryPairReportsAMissingMetricFileAndGoesOn)
{
    // f1.c and f3.c get metric files; f2.c gets none.
    writeMetrics(here(), "f1.c", "drvOne");
    writeMetrics(here(), "f3.c", "drvThree");
    {
        TestDriver driver(&setup);
        // textoutput sends the diagnostics to stdout as text, where the test captures them.
        prepare(driver, {"-debug", "textoutput", "-debug", "null_metric_output", "f1.c", "f2.c",
                         "f3.c", "-cmaf", "proj"});
        CaptureStdout();
        // The missing metric file does not fail the run.
        EXPECT_EQ(driver.exec(), 0);
        std::string const output = GetCapturedStdout();
        // One diagnostic for f2.c, at the start of the project file; none for the project's
        // own metric file.
        EXPECT_EQ(output, here() + "/proj:1:0: Msg (99;1540) Unknown error\n");
        EXPECT_EQ(runLog().type, P_DriverBase::atMultiFile);
    }
    // f2.c gets its source event and nothing else. The counter runs from 1/4 to 4/4, with the
    // cross-module pair last.
    std::vector<std::string> const expected = {
        "setup",
        "source 1/4 f1.c",
        "symbol drvOneFn",
        "symbol drvOneObj",
        "alloc drvOneObj 7",
        "graph drvOneFn 0-1 1-2 L4 L5",
        "source 2/4 f2.c",
        "source 3/4 f3.c",
        "symbol drvThreeFn",
        "symbol drvThreeObj",
        "alloc drvThreeObj 7",
        "graph drvThreeFn 0-1 1-2 L4 L5",
        "source 4/4 proj cross",
        "end",
    };
    EXPECT_EQ(runLog().events, expected);
    // After the run, the workaround source name is left at the last pair, the project file.
    EXPECT_EQ(WORKAROUND::srcFilename.getRealPath().str(), here() + "/proj");
}

TEST_F(DriverTest, RunsOwnOutputsAreFlushedBeforeTheCrossModulePairIsRead)
{
    writeMetrics(here(), "f1.c", "drvFlush");
    // An empty ferrin2 result file for f1.c is written and closed beside its metric file.
    M_Output::append(KX_String("f1.c"), KX_String(here()), M_IOFormat::ferrin2);
    M_Output::close();
    {
        TestDriver driver(&setupWritingOwnOutputs);
        prepare(driver, {"f1.c", "-cmaf", "proj"});
        EXPECT_EQ(driver.exec(), 0);
    }
    // The client's own declaration and diagnostic come after "source 2/2 proj cross", so they are
    // written out and read back as part of the cross-module pair.
    std::vector<std::string> const expected = {
        "setup",
        "source 1/2 f1.c",
        "symbol drvFlushFn",
        "symbol drvFlushObj",
        "alloc drvFlushObj 7",
        "graph drvFlushFn 0-1 1-2 L4 L5",
        "source 2/2 proj cross",
        "symbol drvOwnFn",
        "diagnostic 4711",
        "end",
    };
    EXPECT_EQ(runLog().events, expected);
}

TEST_F(DriverTest, MissingMetricFileIsWrittenAsDiagnosticToTheProjectsDiagnosticFile)
{
    {
        TestDriver driver(&setup);
        prepare(driver, {"-debug", "null_metric_output", "f2.c", "-cmaf", "proj"});
        EXPECT_EQ(driver.exec(), 0);
    }
    // Without textoutput, the diagnostic goes to the project's diagnostic file, which is read back
    // here.
    U_BPtr<M_InputFerrin> const reader =
        M_InputFerrin::openForSourceFile(KX_String(here() + "/proj"), KX_String(here()));
    ASSERT_TRUE(reader.isSet());
    std::vector<U_BPtr<M_Diagnostic>> diagnostics(reader->getDiagBegin(), reader->getDiagEnd());
    ASSERT_EQ(diagnostics.size(), 1u);
    EXPECT_EQ(diagnostics[0]->m_msgNumber, 1540);
    EXPECT_EQ(diagnostics[0]->m_location.getLine(), 1);
    EXPECT_EQ(diagnostics[0]->m_location.getColumn(), 0);
}

TEST_F(DriverTest, SingleFileRunReportsAMissingMetricFileOnlyOutsideTheSourcesDirectory)
{
    fs::create_directory("out");
    for (bool const elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere);
        TestDriver driver(&setup);
        std::vector<std::string> words = {"-debug", "textoutput", "-debug", "null_metric_output",
                                          "lone.c"};
        // Without -op the output directory is the source's own, and a missing metric file there is
        // not reported. With -op out it is reported at lone.c:1:0.
        if (elsewhere) {
            // Inserted at the front so that the options come before the source name.
            words.insert(words.begin(), {"-op", "out"});
        }
        prepare(driver, words);
        CaptureStdout();
        EXPECT_EQ(driver.exec(), 0);
        std::string const output = GetCapturedStdout();
        EXPECT_EQ(output, elsewhere ? here() + "/lone.c:1:0: Msg (99;1540) Unknown error\n" : "");
    }
}

// The stand-alone entry reads sources and metric files as a run would, without outputs.
TEST_F(DriverTest, StandAloneEntryReadsTheViaFilesWorkList)
{
    writeMetrics(here(), "a.c", "initA");
    writeMetrics(here(), "b.c", "initB");
    // The via file holds the run's words one per line: two sources, then the cross-module option
    // with its project.
    ASSERT_TRUE(xantest::writeFile("run.via", "a.c\nb.c\n-cmaf\nproj\n"));
    // An empty metric file for the project, so that its pair can be opened.
    ASSERT_TRUE(xantest::writeFile("proj.met", ""));
    // Called directly to register the callbacks, since no driver runs here. The log is then
    // cleared of its "setup" event.
    setup(U_BPtr<C_CmdArgs>(), P_DriverBase::atMultiFile);
    runLog() = RunLog();
    // An unknown product name delivers nothing.
    PI_Initialise("noSuchProduct", "run.via");
    EXPECT_TRUE(runLog().events.empty());

    PI_Initialise("brixpp", "run.via");
    // Each pair is delivered as in a driver run, but the file counter stays 0 while the total is
    // 3.
    std::vector<std::string> const expected = {
        "source 0/3 a.c",
        "symbol initAFn",
        "symbol initAObj",
        "alloc initAObj 7",
        "graph initAFn 0-1 1-2 L4 L5",
        "source 0/3 b.c",
        "symbol initBFn",
        "symbol initBObj",
        "alloc initBObj 7",
        "graph initBFn 0-1 1-2 L4 L5",
        "source 0/3 proj cross",
        "end",
    };
    EXPECT_EQ(runLog().events, expected);
    EXPECT_EQ(P_OutputFile::getOutputPath().get(eceEUC), here());

    // A metric file that cannot be opened ends the entry before the end processing.
    fs::remove("proj.met");
    runLog() = RunLog();
    EXPECT_THROW(PI_Initialise("brixpp", "run.via"), P_FileOpenException);
    // The project pair's source event is still delivered. The failure comes after it, and no "end"
    // follows.
    EXPECT_EQ(runLog().events.back(), "source 0/3 proj cross");
}

}  // namespace
