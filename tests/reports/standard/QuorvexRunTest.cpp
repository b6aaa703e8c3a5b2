#include "M_Diagnostic.h"
#include "M_IOFormat.h"
#include "M_Metric.h"
#include "M_Output.h"
#include "QuorvexChild.h"
#include "foundation/U_Location.h"
#include "frame/KX_Driver.h"
#include "frame/KX_String.h"
#include "postanalysis.h"
#include "reports/quality/Pca.h"
#include "reports/standard/Setup.h"
#include "reports/standard/XanApp.h"
#include "support/Numbered.h"
#include "support/QuorvexRun.h"
#include "support/TestText.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>

namespace {

std::string const usage =
    "usage: \n"
    "quorvex <product> -cmaf <file> [options...] f1...fn\n"
    "quorvex <product> -cmaf <file> [options...] -list filelist\n";

std::string const banner =
    "Quorvex 1.3 Nov  9 2012 for Unix\n"
    "Standard report generator for the analyser's result files\n";

std::string const& seed = xantest::sectionSeed;

// In the child run of this executable the test framework's own chatter must not reach standard
// output: it goes to /dev/null until the application runs.
char const childVariable[] = "XAN_QUORVEX_TEST_CHILD";

int const savedStdout = silenceStdoutInChild(childVariable);

void failingAnalysis()
{
    throw PcaError("No convergence in TLQI.");
}

// The program's own set-up, and then an end callback whose analysis gives up as the Quality
// report's does when its eigenvalue iteration cannot converge.
void setupWithFailingAnalysis(U_BPtr<C_CmdArgs> const& args, P_DriverBase::AnalysisType const& type)
{
    setup_checks(args, type);
    PI_configureOnEnd(failingAnalysis);
}

bool exists(std::string const& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// A fresh working directory with a bin directory holding the product's configuration and
// message file, and the environment of a run made from nothing but these.
class QuorvexRun : public xantest::QuorvexFixture {
protected:
    QuorvexRun()
    {
        installProduct("brixpp",
                       "#define grpA 3 Group A\n"
                       "#define grpB 7 Rule 10\n"
                       "#define grpC 7 Rule 9\n"
                       "#define grpD 12 High\n"
                       "#define grpE\n"
                       "100 grpA message one\n"
                       "101 grpA message one b\n"
                       "200 grpB message two\n"
                       "300 grpC message three\n"
                       "400 grpD message four\n"
                       "500 grpE message five\n");
    }

    RunRequest request(std::vector<std::string> const& words, bool withBin = true) const
    {
        return QuorvexFixture::request(words, "brixpp", withBin);
    }

    RunResult run(std::vector<std::string> const& words, bool withBin = true)
    {
        return runProgram(request(words, withBin));
    }

    // The results of one source and of the cross-module file "proj": no records but, in the
    // source, diagnostics 100 and 200 and a suppression record of 200, located by the source's
    // name as a run keeps it inside (converted to EUC-JP when `eucInside`, else its bytes).
    void writeResultsOfOneSource(std::string const& name, bool eucInside)
    {
        writeResultsOfOneSource(name, [&] {
            U_String const path = m_work->file(name);
            return eucInside ? KX_String::convertString(path, eceUTF, eceEUC) : path;
        });
    }

    // The same with the source's path as the run keeps it inside given.
    void writeResultsOfOneSource(std::string const& name, std::string const& internal)
    {
        writeResultsOfOneSource(name, [&] { return internal; });
    }

    // The results of many sources, each with diagnostic 100 on a line of its own (its place in the
    // list, from 1), located by the source's path as `internal` says the run keeps it inside.
    void writeResultsOfSources(std::vector<std::string> const& names,
                               std::function<std::string(std::string const&)> const& internal)
    {
        xantest::writeFile(m_work->file("proj.met"), "");
        xantest::writeFile(m_bin.file("brixppmet.txt"), "");
        postanalysistest::ProductEnvironment environment;
        xantest::ScopedEnv bin("BRIXPPBIN", m_bin.path());
        postanalysistest::installCommandLine({});
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string const path = m_work->file(names[i]);
            xantest::writeFile(path, "int a;\n");
            xantest::writeFile(path + ".met", "");
            U_Location const at(KX_Filename::create(KX_String(internal(path))),
                                static_cast<int>(i + 1), 1);
            M_Output::open_errfile_ferrin2(KX_String(path + ".err"));
            M_Output::error(U_BPtr<M_Diagnostic>(new M_Diagnostic(100, at)));
            M_Output::close();
        }
    }

    RunResult runIn(std::string const& lang, std::vector<std::string> const& words)
    {
        return runQuorvexIn(lang, words);
    }

    // The compliance table of a Compliance report in the locale, message 100 of the product's
    // message file given the text (its bytes as the file holds them). The run succeeds and says
    // nothing on standard error.
    std::string violationsWithMessageText(std::string const& lang, std::string const& text)
    {
        installProduct("brixpp", "#define grpA 3 Group A\n100 grpA " + text + "\n");
        RunResult const result = runIn(
            lang, {"brixpp", "-cmaf", "proj", "-po", "wend::report_type=Compliance Report", "m.c"});
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        return file("coding_standard_compliance.tamf.xml");
    }

private:
    // `internal` gives the source's path as the run keeps it inside; it is asked once the command
    // line, and with it the encoding registry its conversion needs, is in place.
    void writeResultsOfOneSource(std::string const& name,
                                 std::function<std::string()> const& internal)
    {
        xantest::writeFile(m_work->file(name), "int a;\n");
        xantest::writeFile(m_work->file(name + ".met"), "");
        xantest::writeFile(m_work->file("proj.met"), "");
        xantest::writeFile(m_bin.file("brixppmet.txt"), "");
        postanalysistest::ProductEnvironment environment;
        xantest::ScopedEnv bin("BRIXPPBIN", m_bin.path());
        postanalysistest::installCommandLine({});
        U_Location const at(KX_Filename::create(KX_String(internal())), 3, 1);
        M_Output::open_errfile_ferrin2(KX_String(m_work->file(name + ".err")));
        M_Output::supSuppression(1, at, "", {{"200", "200"}}, at, U_Location());
        M_Output::error(U_BPtr<M_Diagnostic>(new M_Diagnostic(100, at)));
        M_Output::error(U_BPtr<M_Diagnostic>(new M_Diagnostic(200, at)));
        M_Output::close();
    }
};

}  // namespace

TEST_F(QuorvexRun, AnswersItsOwnWordsAndTheHelpBeforeAnyRun)
{
    struct Case {
        char const* name;
        std::vector<std::string> words;
        bool withBin;
        int status;
        std::string out;
        std::string err;
        std::optional<std::string> trace;
    } const cases[] = {
        {"version", {"-ver"}, false, 0, "quorvex version 1.3\n", "", std::nullopt},
        {"version before the product",
         {"-ver", "brixpp", "a.c"},
         true,
         0,
         "quorvex version 1.3\n",
         "",
         std::nullopt},
        {"trace and version",
         {"brixpp", "-ver", "-trace"},
         true,
         0,
         "quorvex version 1.3\n",
         "",
         ""},
        {"trace as the product",
         {"-trace"},
         true,
         10,
         "",
         "ERROR: Invalid product name specified.\n" + usage,
         "Finished\n"},
        {"trace twice",
         {"-trace", "-trace"},
         true,
         10,
         "",
         "ERROR: Invalid product name specified.\n" + usage,
         "Finished\n"},
        {"no words", {}, true, 10, "", "ERROR: No product name specified.\n" + usage, std::nullopt},
        {"no bin directory",
         {"brixpp", "a.c"},
         false,
         10,
         "",
         "\nERROR: BRIXPPBIN environment variable not found\n" + usage,
         std::nullopt},
        {"help",
         {"brixpp", "-help"},
         true,
         0,
         banner +
             "Return codes: \n"
             "  0  No Error\n"
             "  2  Caught an exception\n"
             "  3  BRIXBIN or BRIXPPBIN not set\n"
             "  4  No source files specified\n"
             "  6  Product specified is not BRIX or BRIXPP\n"
             "\n"
             "Options:\n"
             "  -CrossModuleAnalysisFile <file>\n"
             "      The basename used for metric and error file output.\n" +
             xantest::codeRevUsage + xantest::complyUsage + xantest::qualityUsage +
             xantest::suppRepUsage,
         usage,
         std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(m_work->file("quorvex.trace").c_str());
        RunResult const result = run(c.words, c.withBin);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        if (c.trace)
            EXPECT_EQ(file("quorvex.trace"), *c.trace);
        else
            EXPECT_FALSE(exists(m_work->file("quorvex.trace")));
        EXPECT_FALSE(exists(m_work->file("quorvex_info.tamf.xml")));
    }
}

TEST_F(QuorvexRun, ASectionFileThatCannotBeCreatedEndsWithStatusTenAfterTheRunsOutputs)
{
    xantest::writeFile(m_work->file("a.c"), "int a;\n");
    ASSERT_EQ(::mkdir(m_work->file("class_metrics_quality_analysis.tamf.xml").c_str(), 0700), 0);
    RunResult const result = run({"brixpp", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 10);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Cannot open metric definition file:\n " + m_bin.path() +
                              "/brixppmet.txtFailed to get metric names from brix{pp}met.txt\n"
                              "cannot open file " +
                              m_work->path() + "/class_metrics_quality_analysis.tamf.xml\n");
    // The run's own diagnostic output was still closed properly, and no section was seeded.
    EXPECT_TRUE(exists(m_work->file("proj.err")));
    EXPECT_FALSE(exists(m_work->file("code_review_classes.tamf.xml")));
}

// A list, -via, rc, configuration, message or metric file that fails part way ends the run with
// the cause, whether the locale has it read as it is or through a translated copy; the cause is in
// the language of the run's locale, for a file read before the run sets it as for one after. The
// sources of a list after the failure were once left out without a word, and the run passed for a
// whole one.
TEST_F(QuorvexRun, AnInputFileThatFailsPartWayEndsTheRunWithTheCauseInEveryLocale)
{
    xantest::writeFile(m_work->file("a.c"), "int a;\n");
    std::vector<std::string> const run = {"brixpp", "-cmaf", "proj", "a.c"};
    std::vector<std::string> withList = run;
    withList.insert(withList.end(), {"-list", "sources.lst"});
    std::vector<std::string> withVia = run;
    withVia.insert(withVia.end(), {"-via", "set.via"});
    struct Case {
        char const* name;
        std::string link;
        std::vector<std::string> words;
        std::string reported;
    } const cases[] = {
        {"list", m_work->file("sources.lst"), withList, "sources.lst"},
        {"-via file", m_work->file("set.via"), withVia, "set.via"},
        {"rc file", m_work->file(".brixpprc"), run, m_work->file(".brixpprc")},
        {"configuration", m_bin.file("brixpp.cfg"), run, m_bin.file("brixpp.cfg")},
        {"messages", m_bin.file("brixpp.msg"), run, m_bin.file("brixpp.msg")},
        {"metric file", m_work->file("a.c.met"), run, m_work->file("a.c.met")},
    };
    for (Case const& c : cases) {
        std::string const kept = c.link + ".kept";
        if (exists(c.link))
            std::filesystem::rename(c.link, kept);
        std::filesystem::create_symlink(xantest::unreadableFile, c.link);
        for (char const* lang : xantest::readFailureLocales) {
            SCOPED_TRACE(std::string(c.name) + " in " + lang);
            RunResult const result = runIn(lang, c.words);
            ASSERT_TRUE(result.exited);
            EXPECT_EQ(result.status, 10);
            EXPECT_TRUE(result.err.ends_with(xantest::readFailureText(c.reported, lang) + "\n"))
                << result.err;
        }
        std::filesystem::remove(c.link);
        if (exists(kept))
            std::filesystem::rename(kept, c.link);
    }
}

// The metric definitions read before a failure would pass for the whole file, and the Quality
// report would rank by fewer metrics without a word: the file is told as one that cannot be
// read, with the cause, and the run goes on as without it, in every locale.
TEST_F(QuorvexRun, AMetricDefinitionFileThatFailsPartWayIsToldWithTheCauseAndTheRunGoesOn)
{
    xantest::writeFile(m_work->file("a.c"), "int a;\n");
    std::string const definitions = m_bin.file("brixppmet.txt");
    std::filesystem::create_symlink(xantest::unreadableFile, definitions);
    for (char const* language : xantest::readFailureLocales) {
        SCOPED_TRACE(language);
        RunResult const result = runIn(language, {"brixpp", "-cmaf", "proj", "a.c"});
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(xantest::toldReadFailure(result.err, definitions, language,
                                             "Failed to get metric names from brix{pp}met.txt\n"));
    }
}

TEST_F(QuorvexRun, CountsTheDiagnosticsOfTheResultFilesIntoTheReport)
{
    xantest::writeFile(m_work->file("a.c"), "int a;\n");
    xantest::writeFile(m_work->file("b.c"), "int b;\n");
    xantest::writeFile(m_work->file("h.h"), "one\ntwo\nthree");
    xantest::writeFile(m_work->file("quorvex_info.tamf.xml"), "left from an earlier run\n");
    xantest::writeFile(m_work->file("comply_appendix_a_report_statistics.tamf.xml"),
                       "left from an earlier run\n");
    xantest::writeFile(m_bin.file("brixppmet.txt"), "<S>STLIN \"Lines\" 1\n");
    {
        xantest::ResultWriting const writing(m_bin.path());
        auto at = [&](char const* name, int line) {
            return xantest::locationAt(m_work->file(name), line, 1);
        };
        auto diagnostic = [&](int number, char const* name, int line) {
            return U_BPtr<M_Diagnostic>(new M_Diagnostic(number, at(name, line)));
        };
        for (char const* source : {"a.c", "b.c"}) {
            // A pair is read only with its metric file.
            M_Metric::append(KX_String(source), KX_String(m_work->path()), M_Metric::brixFormat);
            M_Metric::close();
            M_Output::open_errfile_ferrin2(KX_String(m_work->file(std::string(source) + ".err")));
            M_Output::error(diagnostic(100, "a.c", 3));
            M_Output::error(diagnostic(100, "a.c", 3));
            M_Output::error(diagnostic(200, "b.c", 4));
            M_Output::error(diagnostic(400, "a.c", 5));
            M_Output::error(diagnostic(500, "b.c", 6));
            M_Output::close();
        }
    }
    RunResult const result = run({"brixpp", "-trace", "-cmaf", "proj", "a.c", "b.c"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0) << result.err << result.out;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(file("quorvex_info.tamf.xml").find("left from"), std::string::npos);
    EXPECT_EQ(file("comply_appendix_a_report_statistics.tamf.xml"), seed);
    std::string const violations = file("coding_standard_compliance.tamf.xml");
    // Every diagnostic is written twice to each file and once more to the other file's: all but
    // the first are repeats, so each counts once.
    std::string const work = m_work->path();
    for (char const* text : {"Level:<tamf:nbsp/>3</tamf:cell>", "Rule:<tamf:nbsp/>Group A",
                             "Total: 1<", "<tamf:cell align='left'>VIOLATED</tamf:cell>",
                             "Level:<tamf:nbsp/>12", "Rule:<tamf:nbsp/>High"})
        EXPECT_NE(violations.find(text), std::string::npos) << text << "\n" << violations;
    EXPECT_NE(violations.find("<tamf:cell align='left'>" + work + "/a.c</tamf:cell>"),
              std::string::npos);
    EXPECT_EQ(violations.find("Total: 2<"), std::string::npos);
    // Rule 9 before Rule 10 at level 7.
    EXPECT_LT(violations.find("Rule:<tamf:nbsp/>Rule 9<"), violations.find("Rule 10"));
    // The group without a level number is met as level 99, after the levels above 9.
    EXPECT_LT(violations.find("Level:<tamf:nbsp/>12"), violations.find("Level:<tamf:nbsp/>99"));
    EXPECT_LT(violations.find("Level:<tamf:nbsp/>99"), violations.find("message five"));
    std::string const files = file("list_of_analysed_files.tamf.xml");
    EXPECT_NE(files.find(work + "/a.c"), std::string::npos) << files;
    EXPECT_LT(files.find(work + "/a.c"), files.find(work + "/b.c"));
    EXPECT_LT(files.find(work + "/b.c"), files.find(work + "/proj (CMA file)"));
    std::string const trace = file("quorvex.trace");
    EXPECT_EQ(trace.rfind("Calling ReportOptions::getOptions().parseOptions()\n"
                          "Calling Setup functions\n"
                          "Registering Marshal_report::do_all\n"
                          "Calling FileList::getHeaderAndCMAFiles()\n",
                          0),
              0u)
        << trace;
    EXPECT_NE(trace.find("Calling QuorvexSection::writeQuorvexSection()\nOpening: " + work +
                         "/quorvex_info.tamf.xml\nFinished\n"),
              std::string::npos)
        << trace;
    // The marshaller's steps for the non-specific type and the product brixpp, in their order.
    std::vector<std::string> steps;
    for (std::string const& line : xantest::splitLines(trace))
        if (line.rfind("Calling ", 0) == 0)
            steps.push_back(line.substr(8));
    std::vector<std::string> const expected = {
        "ReportOptions::getOptions().parseOptions()",
        "Setup functions",
        "FileList::getHeaderAndCMAFiles()",
        "CodingStandard::getMessSettings()",
        "MessageCount::setTextOfMess()",
        "MessageCount::getTotals()",
        "CodingStandard::getTotals()",
        "FileList::getFileStats()",
        "SuppCount::getTotals()",
        "CodeRevFilesSection::writeFilesSection()",
        "CodeRevFuncSection::writeFuncSection()",
        "CodeRevClassSection::writeClassSection()",
        "ComplyFileLevelTab::doTable()",
        "ComplyFileGroupTab::doTable()",
        "ComplyGroupFileTab::doTable()",
        "ComplySummary::doTable()",
        "MessageCount::assignMessToFunc()",
        "QualityAnalysis::doFunc()",
        "QualityAnalysis::doFile()",
        "QualityAnalysis::doClass()",
        "SuppRep_RedSupp::doRedundant()",
        "SuppRep_SuppByFile::doSuppByFile()",
        "SuppRep_SuppByFile::doContSupp()",
        "SuppRep_SuppDetail::doSuppDetail()",
        "ViolationsTable::generateViolationsTable()",
        "SuppressionsTable::writeSuppressionsTable()",
        "GeneralAppendix::writeGeneralAppendix()",
        "ReportOptionsSection::writePersonSettings()",
        "ReportOptionsSection::writeGeneralReportOptions()",
        "QuorvexSection::writeQuorvexSection()",
    };
    EXPECT_EQ(steps, expected) << trace;
}

TEST_F(QuorvexRun, AnErrorFileOfAnotherVersionEndsWithStatusEighteenAndStaysAsItWas)
{
    xantest::writeFile(m_work->file("a.c"), "int a;\n");
    std::string const older("\0\0\x78\0\0\0\0\0", 8);
    xantest::writeFile(m_work->file("proj.err"), older);
    RunResult const result = run({"brixpp", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 18);
    EXPECT_EQ(result.out, "");
    // The exception's text ends in a line feed, and the driver ends its line once more.
    EXPECT_EQ(result.err,
              "Cannot append to error file with incorrect version.  Error file has version: 7800. "
              "Expected: 9300\n\n");
    EXPECT_EQ(file("proj.err"), older);
    EXPECT_FALSE(exists(m_work->file("quorvex_info.tamf.xml")));
}

TEST_F(QuorvexRun, AFatalSignalEndsWithStatusNineteen)
{
    // Enough unknown options that their warnings overfill the pipe of standard error.
    std::vector<std::string> words = {"brixpp", "-cmaf", "proj", "a.c"};
    words.insert(words.end(), 10000, "-zzz");
    struct Case {
        int signal;
        char const* name;
    } const cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"},   {SIGUSR1, "SIGUSR1"},
                       {SIGXCPU, "SIGXCPU"}, {SIGALRM, "SIGALRM"}, {SIGVTALRM, "SIGVTALRM"},
                       {SIGPROF, "SIGPROF"}, {SIGUSR2, "SIGUSR2"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Standard error overfills before the program is done: it cannot end before the signal.
        RunRequest signalled = request(words);
        signalled.signalOnFirstError = c.signal;
        RunResult const result = runProgram(signalled);
        ASSERT_TRUE(result.exited) << result.signal;
        EXPECT_EQ(result.status, 19);
        EXPECT_EQ(result.out, "");
        std::string const first = "\nERROR: Unknown argument: -zzz\n";
        EXPECT_EQ(result.err.compare(0, first.size(), first), 0);
        std::string const last =
            std::string("Caught signal: (") + c.name + ")\nPlease contact Velmora.\n";
        ASSERT_GE(result.err.size(), last.size());
        EXPECT_EQ(result.err.substr(result.err.size() - last.size()), last);
        EXPECT_FALSE(exists(m_work->file("quorvex_info.tamf.xml")));
    }
}

TEST_F(QuorvexRun, AFailedQualityAnalysisEndsWithStatusOneAfterTheOutputsClose)
{
    xantest::writeFile(m_work->file("a.c"), "int a;\n");
    xantest::writeFile(m_bin.file("brixppmet.txt"), "");
    std::vector<std::string> const words = {"brixpp", "-cmaf", "proj", "a.c"};
    // The outputs of a run that ends well, for comparison.
    RunResult const good = run(words);
    ASSERT_EQ(good.status, 0) << good.err;
    std::string const diagnostics = file("proj.err");
    ::unlink(m_work->file("proj.err").c_str());
    ::unlink(m_work->file("proj.met").c_str());

    RunRequest child = request(words);
    child.program = currentExecutable();
    child.arguments = {"--gtest_filter=QuorvexChild.DISABLED_RunWithFailingAnalysis",
                       "--gtest_also_run_disabled_tests", "--"};
    child.arguments.insert(child.arguments.end(), words.begin(), words.end());
    child.environment.push_back(std::string(childVariable) + "=1");
    RunResult const result = runProgram(child);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Run-time error:\nNo convergence in TLQI.\nExiting to system.\n");
    EXPECT_EQ(file("proj.err"), diagnostics);
    EXPECT_TRUE(exists(m_work->file("proj.met")));
}

TEST(QuorvexChild, DISABLED_RunWithFailingAnalysis)
{
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as a child of the run tests";
    runQuorvexChild(savedStdout, setupWithFailingAnalysis);
}

// The violations table lists a message that was counted, with its count, and no group of
// messages of which none was counted.
void expectMessageRow(std::string const& table, int number, char const* text, bool counted)
{
    std::string const row = "<tamf:cell align='right'>" + std::to_string(number) +
                            "</tamf:cell>\n<tamf:cell align='left'>" + text + "</tamf:cell>\n";
    if (counted)
        EXPECT_NE(table.find(row + "<tamf:cell align='left'>VIOLATED</tamf:cell>\n"
                                   "<tamf:cell align='right'>1</tamf:cell>\n"),
                  std::string::npos)
            << table;
    else
        EXPECT_EQ(table.find(row), std::string::npos) << table;
}

// A named qualified-message file limits the counts to its messages, even when it names none or
// cannot be read.
TEST_F(QuorvexRun, OnlyQualifiedMessagesAreCounted)
{
    xantest::writeFile(m_work->file("a.c"), "int a;\n");
    xantest::writeFile(m_bin.file("brixppmet.txt"), "");
    xantest::writeFile(m_work->file("only100.txt"), "100\n");
    xantest::writeFile(m_work->file("none.txt"), "");
    {
        xantest::ResultWriting const writing(m_bin.path());
        U_Location const at = xantest::locationAt(m_work->file("a.c"), 3, 1);
        M_Metric::append(KX_String("a.c"), KX_String(m_work->path()), M_Metric::brixFormat);
        M_Metric::close();
        M_Output::open_errfile_ferrin2(KX_String(m_work->file("a.c.err")));
        M_Output::error(U_BPtr<M_Diagnostic>(new M_Diagnostic(100, at)));
        M_Output::error(U_BPtr<M_Diagnostic>(new M_Diagnostic(200, at)));
        M_Output::close();
    }
    struct Case {
        char const* name;
        std::vector<std::string> settings;
        std::string out;
        bool one;
        bool two;
    } const cases[] = {
        {"every message", {}, "", true, true},
        {"a listed message", {"General Report::qual_mess_file=only100.txt"}, "", true, false},
        // A list that qualifies nothing is no success either.
        {"an empty list",
         {"General Report::qual_mess_file=none.txt"},
         "*** Error in qualified message file\n",
         false,
         false},
        {"a missing list",
         {"General Report::qual_mess_file=missing.txt"},
         "*** Error in qualified message file\n",
         false,
         false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words = {"brixpp", "-cmaf", "proj"};
        for (std::string const& setting : c.settings) {
            words.push_back("-po");
            words.push_back(setting);
        }
        words.push_back("a.c");
        RunResult const result = run(words);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
        std::string const violations = file("coding_standard_compliance.tamf.xml");
        expectMessageRow(violations, 100, "message one", c.one);
        expectMessageRow(violations, 200, "message two", c.two);
    }
}

TEST_F(QuorvexRun, SourceLinesAddUpWithoutWrappingAndANegativeCountAddsNothing)
{
    struct Case {
        char const* name;
        std::vector<int> lines;
        char const* total;
    } const cases[] = {
        {"plain", {7, 5}, "12"},
        {"negative", {7, -5}, "7"},
        {"past 32 bits", {2147483647, 2147483647, 2147483647}, "4294967295"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        xantest::TempDir work;
        std::vector<std::string> words = {"brixpp", "-cmaf", "proj", "-po",
                                          "wend::report_type=Suppression Report"};
        {
            postanalysistest::ProductEnvironment environment;
            xantest::ScopedEnv bin("BRIXPPBIN", m_bin.path());
            postanalysistest::installCommandLine({});
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                std::string const source = xantest::numbered("s", i) + ".c";
                xantest::writeFile(work.file(source), "int s;\n");
                U_Location const at(
                    KX_Filename::create(KX_String::create(U_String(work.file(source)))), 1, 1);
                M_Metric::append(KX_String(source), KX_String(work.path()), M_Metric::brixFormat);
                M_Metric::fileMetric("STTPP", at, c.lines[i]);
                M_Metric::close();
                words.push_back(source);
            }
        }
        xantest::writeFile(m_bin.file("brixppmet.txt"), "");
        RunRequest r = request(words);
        r.directory = work.path();
        RunResult const result = runProgram(r);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        std::string const summary = xantest::readFile(work.file("suppress_summary.tamf.xml"));
        EXPECT_NE(summary.find("Lines of Code</tamf:cell>\n<tamf:cell align='right'>" +
                               std::string(c.total) + "</tamf:cell>"),
                  std::string::npos)
            << summary;
    }
}

TEST_F(QuorvexRun, WritesFileNamesOutsideAsciiAsTheirBytesInTheCLocale)
{
    // In the C locale names are kept inside as the bytes they are: a UTF-8 name stays itself.
    std::string const name = "\xe3\x81\x82.c";
    writeResultsOfOneSource(name, false);
    RunRequest const r = request({"brixpp", "-cmaf", "proj", name});
    ASSERT_NE(std::find(r.environment.begin(), r.environment.end(), "LANG=C"), r.environment.end());
    RunResult const result = runProgram(r);
    ASSERT_TRUE(result.exited);
    ASSERT_EQ(result.status, 0) << result.err;
    std::string const list = file("list_of_analysed_files.tamf.xml");
    EXPECT_NE(list.find("<tamf:filename>" + m_work->file(name) + "</tamf:filename>"),
              std::string::npos)
        << list;
    std::string const violations = file("coding_standard_compliance.tamf.xml");
    EXPECT_NE(violations.find("<tamf:cell align='left'>" + m_work->file(name) + "</tamf:cell>"),
              std::string::npos)
        << violations;
}

TEST_F(QuorvexRun, KeepsCharactersOutsideEucJpInNamesAndTextsInAUtf8Locale)
{
    // Each fragment goes into the source's name, the directory of a via file, the output path
    // (a link to the working directory) and a message text, and comes back as it was given.
    char const* const fragments[] = {
        "\u301C",      // wave dash, the mapping the codec does not read
        "\uFF5E",      // fullwidth tilde, the codec's own
        "\u2014",      // em dash
        "\u2225",      // parallel to, the codec's own
        "\u20AC",      // euro sign: no EUC-JP form
        "\uD55C",      // Hangul
        "\U0001F600",  // emoji
    };
    for (char const* const given : fragments) {
        SCOPED_TRACE(given);
        freshWork();
        std::string const fragment = given;
        std::string const name = "m" + fragment + ".c";
        writeResultsOfOneSource(name, true);
        installProduct("brixpp", "#define grpA 3 Group A\n100 grpA text\u6697\u9ED9" + fragment +
                                     "caf\u00E9\n200 grpA two\n");
        ASSERT_EQ(::mkdir(work("d" + fragment).c_str(), 0755), 0);
        ASSERT_EQ(::symlink(".", work("o" + fragment).c_str()), 0);
        // A run without the via file's options would have no cross-module file.
        xantest::writeFile(work("d" + fragment + "/args"), "-cmaf proj\n");
        RunRequest r = request({"brixpp", "-po", "wend::report_type=Compliance Report", "-via",
                                "d" + fragment + "/args", "-outputpath", "o" + fragment, name});
        std::replace(r.environment.begin(), r.environment.end(), std::string("LANG=C"),
                     std::string("LANG=ja_JP.UTF-8"));
        RunResult const result = runProgram(r);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        std::string const violations = file("coding_standard_compliance.tamf.xml");
        EXPECT_NE(violations.find("<tamf:cell align='left'>" + m_work->file(name) + "</tamf:cell>"),
                  std::string::npos)
            << violations;
        EXPECT_NE(violations.find("text\u6697\u9ED9" + fragment + "caf\u00E9"), std::string::npos)
            << violations;
    }
}

TEST_F(QuorvexRun, OpensNamesWithIbmExtensionKanjiInAShiftJisLocale)
{
    // 髙 (FB FC) in the directory of a via file and in the output path it gives.
    std::string const kanji = "\xFB\xFC";
    writeResultsOfOneSource("m.c", true);
    ASSERT_EQ(::mkdir(work("vt" + kanji).c_str(), 0755), 0);
    ASSERT_EQ(::symlink(".", work("o" + kanji).c_str()), 0);
    xantest::writeFile(work("vt" + kanji + "/args"), "-outputpath o" + kanji + "\n");
    RunRequest r = request({"brixpp", "-cmaf", "proj", "-po", "wend::report_type=Compliance Report",
                            "-via", "vt" + kanji + "/args", "m.c"});
    std::replace(r.environment.begin(), r.environment.end(), std::string("LANG=C"),
                 std::string("LANG=ja_JP.PCK"));
    RunResult const result = runProgram(r);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    std::string const violations = file("coding_standard_compliance.tamf.xml");
    EXPECT_NE(violations.find("<tamf:cell align='left'>" + m_work->file("m.c") + "</tamf:cell>"),
              std::string::npos)
        << violations;
}

TEST_F(QuorvexRun, OpensEveryShiftJisNameToItsOwnResults)
{
    if (!xantest::iconvConverts("UTF-8", "CP932"))
        GTEST_SKIP() << "iconv converts no CP932 to UTF-8";
    // A source for each pair that the common variant assigns in the rows where a pair has a twin
    // (81, 87, ED, EE, FA to FC) or was taken for one (the user-defined F2 and F3 that ED and EE
    // once came back as); the conversion tests go through every pair. Each source's diagnostic is
    // counted under its own name; twins show alike.
    std::vector<std::string> names;
    std::map<std::string, std::size_t> shown;
    for (int lead : {0x81, 0x87, 0xED, 0xEE, 0xF2, 0xF3, 0xFA, 0xFB, 0xFC}) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            std::string const name =
                "s" + std::string{static_cast<char>(lead), static_cast<char>(trail)} + ".c";
            std::string const utf8 = xantest::iconvText(m_work->file(name), "UTF-8", "CP932");
            if (utf8.empty())
                continue;
            names.push_back(name);
            ++shown["<tamf:cell align='left'>" + utf8 +
                    "</tamf:cell>\n<tamf:cell><tamf:nbsp/></tamf:cell>\n"
                    "<tamf:cell align='right'>1</tamf:cell>"];
        }
    }
    ASSERT_EQ(names.size(), 1368u);
    writeResultsOfSources(names, [](std::string const& path) {
        return KX_String::convertString(path, eceSJIS, eceEUC);
    });
    std::vector<std::string> words = {"brixpp", "-cmaf", "proj", "-po",
                                      "wend::report_type=Compliance Report"};
    words.insert(words.end(), names.begin(), names.end());
    RunResult const result = runIn("ja_JP.PCK", words);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    std::string const violations = file("coding_standard_compliance.tamf.xml");
    EXPECT_EQ(xantest::countOf(violations, ">1540<"), 0u);
    EXPECT_NE(violations.find("Total: " + std::to_string(names.size()) + "<"), std::string::npos);
    int wrong = 0;
    for (auto const& [row, count] : shown) {
        if (xantest::countOf(violations, row) != count && ++wrong <= 10)
            ADD_FAILURE() << row << " not " << count << " times";
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(QuorvexRun, WritesIbmAndUserDefinedCharactersOfTextsAsIconvReadsThem)
{
    std::string const text = "t[\u9AD9|\u2170|\uE000|\uFFE4]";
    struct Locale {
        char const* lang;
        char const* charset;
    } const locales[] = {
        {"ja_JP.PCK", "CP932"},
        {"ja_JP.eucJP", "EUC-JP-MS"},
        {"ja", "EUC-JP-MS"},
    };
    writeResultsOfOneSource("m.c", false);
    for (Locale const& locale : locales) {
        SCOPED_TRACE(locale.lang);
        if (!xantest::iconvConverts(locale.charset, "UTF-8"))
            GTEST_SKIP() << "iconv converts no UTF-8 to " << locale.charset;
        std::string const violations = violationsWithMessageText(
            locale.lang, xantest::iconvText(text, locale.charset, "UTF-8"));
        EXPECT_NE(violations.find(text), std::string::npos) << violations;
    }
}

TEST_F(QuorvexRun, KeepsTheMetricsOfTwinNamesApart)
{
    // ED 40 and FA 5C are one character of the common Shift_JIS variant, shown alike, but as
    // names two files, each with its own metrics: the sections equal those of two sources named
    // in ASCII, once each pair of names is shown as one.
    auto const sections = [&](std::vector<std::string> const& names,
                              std::vector<std::string> const& shown) {
        freshWork();
        writeResultsOfSources(names, [](std::string const& path) {
            return KX_String::convertString(path, eceSJIS, eceEUC);
        });
        xantest::writeFile(m_bin.file("brixppmet.txt"), "<S>STTLN \"Total lines\" 3\n");
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string const path = m_work->file(names[i]);
            xantest::writeFile(path + ".met", "<S>\n<S>STFIL " + path + "\n<S>STNAM " + path +
                                                  "\n<S>STTLN " + std::to_string(11 * (i + 1)) +
                                                  "\n");
        }
        std::vector<std::string> words = {"brixpp", "-cmaf", "proj"};
        words.insert(words.end(), names.begin(), names.end());
        RunResult const result = runIn("ja_JP.PCK", words);
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        std::map<std::string, std::string> files;
        for (auto const& entry : std::filesystem::directory_iterator(m_work->path())) {
            if (entry.path().extension() != ".xml")
                continue;
            std::string text =
                xantest::replaced(file(entry.path().filename()), m_work->path(), "<work>");
            for (std::string const& name : shown)
                text = xantest::replaced(text, name, "m?.c");
            files[entry.path().filename()] = text;
        }
        return files;
    };
    auto const ascii = sections({"ma.c", "mb.c"}, {"ma.c", "mb.c"});
    EXPECT_GE(ascii.size(), 30u);
    auto const twins = sections({"m\xED\x40.c", "m\xFA\x5C.c"}, {"m\u7E8A.c"});
    for (auto const& [name, text] : ascii)
        EXPECT_EQ(twins.count(name) ? twins.at(name) : "", text) << name;
}

TEST_F(QuorvexRun, WritesTheBytesOfTextsAsIconvReadsThem)
{
    // EUC-JP-MS reads I, X, the parenthesised kabushiki and the telephone sign also in the IBM
    // rows behind SS3; a Shift_JIS lead before 7F begins no character.
    struct Case {
        char const* lang;
        char const* charset;
        std::string bytes;
    } const cases[] = {
        {"ja_JP.eucJP", "EUC-JP-MS", "t[\x8F\xF3\xFD|\x8F\xF4\xA8|\x8F\xF4\xAB|\x8F\xF4\xAD]"},
        {"ja", "EUC-JP-MS", "t[\x8F\xF3\xFD|\x8F\xF4\xA8|\x8F\xF4\xAB|\x8F\xF4\xAD]"},
        {"japanese", "EUC-JP-MS", "t[\x8F\xF3\xFD|\x8F\xF4\xA8|\x8F\xF4\xAB|\x8F\xF4\xAD]"},
        {"ja_JP.PCK", nullptr, "t[\x81\x7F|\x95\x7F]"},
    };
    writeResultsOfOneSource("m.c", false);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.lang);
        if (c.charset != nullptr && !xantest::iconvConverts("UTF-8", c.charset))
            GTEST_SKIP() << "iconv converts no " << c.charset << " to UTF-8";
        // Without a character, the lead shows as U+FFFD and DEL has no place in a document.
        std::string const text = c.charset != nullptr
                                     ? xantest::iconvText(c.bytes, "UTF-8", c.charset)
                                     : "t[\uFFFD|\uFFFD]";
        std::string const violations = violationsWithMessageText(c.lang, c.bytes);
        EXPECT_NE(violations.find(text), std::string::npos) << violations;
    }
}

TEST_F(QuorvexRun, ReadsNoCarrierFromEucJpTakenAsItIs)
{
    // Looks like the internal encoding's carrier of "A" but is no EUC-JP at all.
    std::string const lookalike = "\x8F\x90\x90\x90\x90\x94\x91";
    std::string const name = "m" + lookalike + ".c";
    for (char const* lang : {"ja", "japanese", "ja_JP.eucJP"}) {
        SCOPED_TRACE(lang);
        freshWork();
        writeResultsOfOneSource(name, false);
        installProduct("brixpp", "#define grpA 3 Group A\n100 grpA t" + lookalike + "z\n");
        RunResult const result = runIn(
            lang, {"brixpp", "-cmaf", "proj", "-po", "wend::report_type=Compliance Report", name});
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        std::string const violations = file("coding_standard_compliance.tamf.xml");
        // Each of its seven bytes begins no character.
        std::string const shown = "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD";
        EXPECT_EQ(violations.find("tAz"), std::string::npos) << violations;
        EXPECT_NE(violations.find("t" + shown + "z"), std::string::npos) << violations;
        // The name opened its own results: their diagnostic is there, under the name shown.
        EXPECT_NE(violations.find(m_work->file("m" + shown + ".c")), std::string::npos)
            << violations;
        EXPECT_EQ(xantest::countOf(violations, "1540"), 0u);
    }
}

TEST_F(QuorvexRun, ShowsEveryByteOfANameThatBeginsNoCharacterInEveryLocale)
{
    // Bytes that begin no character of EUC-JP, and before "." or at the end none of Shift_JIS or
    // of UTF-8: each shows as U+FFFD. Those of the C1 controls once vanished from the names an
    // EUC-JP locale showed, and so did a lead at the end of a name.
    struct Locale {
        char const* lang;
        ExtendedCharEncoding local;
    } const locales[] = {
        {"C.UTF-8", eceNone},     {"ja_JP.UTF-8", eceUTF}, {"ja_JP.PCK", eceSJIS},
        {"ja_JP.eucJP", eceNone}, {"ja", eceEUC},
    };
    std::vector<std::string> names;
    for (char const byte : {'\x80', '\x8D', '\x90', '\x9F', '\xA0', '\xFF'})
        names.push_back(std::string("h") + byte + ".c");
    for (char const lead : {'\x8E', '\x8F'})
        names.push_back(std::string("h") + lead);
    for (Locale const& locale : locales) {
        for (std::string const& name : names) {
            SCOPED_TRACE(std::string(locale.lang) + " " +
                         std::to_string(static_cast<unsigned char>(name[1])) + name.substr(2));
            freshWork();
            writeResultsOfSources({name}, [&](std::string const& path) {
                bool const asItIs = locale.local == eceNone || locale.local == eceEUC;
                return asItIs ? path : KX_String::convertString(path, locale.local, eceEUC);
            });
            RunResult const result = runIn(
                locale.lang,
                {"brixpp", "-cmaf", "proj", "-po", "wend::report_type=Compliance Report", name});
            ASSERT_TRUE(result.exited);
            EXPECT_EQ(result.status, 0);
            EXPECT_EQ(result.err, "");
            std::string const violations = file("coding_standard_compliance.tamf.xml");
            std::string const shown = "h\uFFFD" + name.substr(2);
            EXPECT_NE(
                violations.find("<tamf:cell align='left'>" + m_work->file(shown) + "</tamf:cell>"),
                std::string::npos)
                << violations;
            EXPECT_EQ(xantest::countOf(violations, "1540"), 0u);
        }
    }
}

TEST_F(QuorvexRun, WritesJapaneseTextsAsTheSameUtf8SectionsInEveryJapaneseLocale)
{
    std::string const name = "\u65E5\u672C\u8A9E.c";
    std::string const option = "Mine::\u540D\u524D=\u5024";
    std::string const messages =
        "#define grpA 3 \u30B0\u30EB\u30FC\u30D7\n"
        "100 grpA \u6697\u9ED9\u306E\u5909\u63DB\u3067\u3059\n"
        "200 grpA \u30C6\u30B9\u30C8\n";
    struct Locale {
        char const* lang;
        char const* charset;
    } const locales[] = {
        {"C.UTF-8", "UTF-8"},
        {"ja_JP.UTF-8", "UTF-8"},
        {"ja_JP.eucJP", "EUC-JP"},
        {"ja_JP.PCK", "SHIFT_JIS"},
    };
    // The sections of the first run by file name; every other run must write the same.
    std::map<std::string, std::string> expected;
    for (Locale const& locale : locales) {
        SCOPED_TRACE(locale.lang);
        auto const local = [&](std::string const& text) {
            return xantest::iconvText(text, locale.charset, "UTF-8");
        };
        // The C locale keeps names inside as their bytes, every Japanese one in EUC-JP.
        bool const bytesInside = std::string(locale.lang) == "C.UTF-8";
        writeResultsOfOneSource(
            local(name), bytesInside ? m_work->file(name)
                                     : xantest::iconvText(m_work->file(name), "EUC-JP", "UTF-8"));
        installProduct("brixpp", local(messages));
        RunRequest r =
            request({"brixpp", "-cmaf", "proj", "-po", "wend::report_type=Compliance Report", "-po",
                     local(option), local(name)});
        std::replace(r.environment.begin(), r.environment.end(), std::string("LANG=C"),
                     "LANG=" + std::string(locale.lang));
        RunResult const result = runProgram(r);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        std::map<std::string, std::string> sections;
        std::vector<std::string> paths;
        for (auto const& entry : std::filesystem::directory_iterator(m_work->path())) {
            std::string const file = entry.path().filename().string();
            if (file.size() > 9 && file.substr(file.size() - 9) == ".tamf.xml") {
                paths.push_back(entry.path().string());
                sections[file] = xantest::readFile(entry.path().string());
            }
        }
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(xantest::xmllintProblem(paths), "");
        for (std::string const& path : paths)
            std::filesystem::remove(path);
        if (expected.empty())
            expected = sections;
        EXPECT_EQ(sections.size(), expected.size());
        for (auto const& [file, text] : expected) {
            SCOPED_TRACE(file);
            EXPECT_EQ(sections[file], text);
        }
    }
    std::string const violations = expected["coding_standard_compliance.tamf.xml"];
    EXPECT_NE(violations.find(m_work->file(name)), std::string::npos) << violations;
    std::string all;
    for (auto const& [file, text] : expected)
        all += text;
    EXPECT_NE(all.find("\u6697\u9ED9\u306E\u5909\u63DB\u3067\u3059"), std::string::npos) << all;
    EXPECT_NE(all.find(option), std::string::npos) << all;
}

TEST_F(QuorvexRun, MeetsTheDiagnosticsOfANameTheAnalyserWroteInEucJpInAJapaneseUtf8Locale)
{
    // The analyser writes names in EUC-JP-MS: é and 丂 of JIS X 0212 and 丨 of the IBM rows in
    // three bytes behind SS3, ⅰ in the IBM rows. The source given in UTF-8 must meet its
    // diagnostics, as in C.UTF-8, where the diagnostic file holds the name's own bytes.
    if (!xantest::iconvConverts("EUC-JP-MS", "UTF-8"))
        GTEST_SKIP() << "iconv converts no UTF-8 to EUC-JP-MS";
    std::string const name = "s\u00E9\u4E02\u4E28\u2170.c";
    std::map<std::string, std::string> expected;
    for (std::string const lang : {"C.UTF-8", "ja_JP.UTF-8"}) {
        SCOPED_TRACE(lang);
        for (auto const& entry : std::filesystem::directory_iterator(m_work->path()))
            std::filesystem::remove_all(entry.path());
        std::string const path = m_work->file(name);
        writeResultsOfOneSource(
            name, lang == "C.UTF-8" ? path : xantest::iconvText(path, "EUC-JP-MS", "UTF-8"));
        RunResult const result = runIn(lang, {"brixpp", "-cmaf", "proj", name});
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        std::map<std::string, std::string> sections = {{"standard error", result.err}};
        for (auto const& entry : std::filesystem::directory_iterator(m_work->path())) {
            if (entry.path().extension() == ".xml")
                sections[entry.path().filename()] = xantest::readFile(entry.path().string());
        }
        if (expected.empty())
            expected = sections;
        EXPECT_EQ(sections, expected);
    }
    std::string const violations = expected["coding_standard_compliance.tamf.xml"];
    EXPECT_NE(violations.find("<tamf:cell align='left'>" + m_work->file(name) + "</tamf:cell>"),
              std::string::npos)
        << violations;
}

TEST_F(QuorvexRun, WritesFileNamesOutsideAsciiUnderTheirOwnNameInAUtf8Locale)
{
    std::string const name = "\xe3\x81\x82.c";
    writeResultsOfOneSource(name, true);
    struct Case {
        char const* type;
        char const* section;
        std::string list;
    } const cases[] = {
        {"General Report", "list_of_analysed_files.tamf.xml",
         "<tamf:file_list>\n<tamf:filename>" + m_work->file(name) + "</tamf:filename>\n" +
             "<tamf:filename>" + m_work->file("proj") + " (CMA file)</tamf:filename>\n" +
             "</tamf:file_list>\n"},
        {"Suppression Report", "suppress_annex_a_analysis_summary.tamf.xml",
         "<tamf:file_list>\n<tamf:filename>" + m_work->file(name) + "</tamf:filename>\n" +
             "</tamf:file_list>\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type);
        RunRequest r = request(
            {"brixpp", "-cmaf", "proj", "-po", std::string("wend::report_type=") + c.type, name});
        for (std::string& variable : r.environment)
            if (variable == "LANG=C")
                variable = "LANG=ja_JP.UTF-8";
        RunResult const result = runProgram(r);
        ASSERT_TRUE(result.exited);
        ASSERT_EQ(result.status, 0) << result.err;
        std::string const section = file(c.section);
        EXPECT_NE(section.find(c.list), std::string::npos) << section;
        std::string const violations = file("coding_standard_compliance.tamf.xml");
        EXPECT_NE(violations.find("<tamf:cell align='left'>" + m_work->file(name) + "</tamf:cell>"),
                  std::string::npos)
            << violations;
        std::string const suppressions = file("suppressions.tamf.xml");
        EXPECT_NE(suppressions.find("<tamf:cell label='L004-fileLineLoc' align='left'>" +
                                    m_work->file(name) + " (line:3)</tamf:cell>"),
                  std::string::npos)
            << suppressions;
    }
    std::string const byFile = file("suppress_by_file.tamf.xml");
    EXPECT_NE(byFile.find(m_work->file(name)), std::string::npos) << byFile;
}
