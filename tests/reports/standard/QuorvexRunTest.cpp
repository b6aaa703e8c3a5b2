#include "M_Diagnostic.h"
#include "M_IOFormat.h"
#include "M_Metric.h"
#include "M_Output.h"
#include "anlsrslt/postanalysis/PostAnalysisTestSupport.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

namespace {

std::string const program = XAN_BINARY_DIR "/reports/standard/quorvex";

std::string const usage =
    "usage: \n"
    "quorvex <product> -cmaf <file> [options...] f1...fn\n"
    "quorvex <product> -cmaf <file> [options...] -list filelist\n";

std::string const banner =
    "Quorvex 1.3 Nov  9 2012 for Unix\n"
    "Standard report generator for the analyser's result files\n";

// The settings help of the report sets that the help prints after its own lines.
std::string const qualityUsage =
    "Specify with -po Quality Report::<setting>=<value>\n"
    " bar_style: Specify whether to plot chart with bars or diamonds (the default).\n"
    " Boolean Settings:\n"
    "Specify with -po Quality Report::<setting>\n"
    " full_name: Display full file names including path. For classes, use fully qualified "
    "name.\n";

std::string const seed =
    "<?xml version='1.0' encoding='UTF-8'?>\n"
    "<tamf:section created_by='quorvex' created_by_version='1.3' "
    "xmlns:tamf='http://www.velmora.example/todo' />\n";

bool exists(std::string const& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

// A fresh working directory with a bin directory holding the product's configuration and
// message file, and the environment of a run made from nothing but these.
class QuorvexRun : public testing::Test {
protected:
    QuorvexRun()
    {
        xantest::writeFile(m_bin.file("brixpp.cfg"), "");
        xantest::writeFile(m_bin.file("brixpp.msg"),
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

    RunResult run(std::vector<std::string> const& words, bool withBin = true)
    {
        RunRequest request;
        request.program = program;
        request.arguments = words;
        request.directory = m_work.path();
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + m_home.path(), "LANG=C"};
        if (withBin)
            request.environment.push_back("BRIXPPBIN=" + m_bin.path());
        return runProgram(request);
    }

    std::string file(std::string const& name) const { return xantest::readFile(m_work.file(name)); }

    xantest::TempDir m_bin;
    xantest::TempDir m_home;
    xantest::TempDir m_work;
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
             qualityUsage,
         usage,
         std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(m_work.file("quorvex.trace").c_str());
        RunResult const result = run(c.words, c.withBin);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
        if (c.trace)
            EXPECT_EQ(file("quorvex.trace"), *c.trace);
        else
            EXPECT_FALSE(exists(m_work.file("quorvex.trace")));
        EXPECT_FALSE(exists(m_work.file("quorvex_info.tamf.xml")));
    }
}

TEST_F(QuorvexRun, ASectionFileThatCannotBeCreatedEndsWithStatusTenAfterTheRunsOutputs)
{
    xantest::writeFile(m_work.file("a.c"), "int a;\n");
    ASSERT_EQ(::mkdir(m_work.file("class_metrics_quality_analysis.tamf.xml").c_str(), 0700), 0);
    RunResult const result = run({"brixpp", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 10);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Cannot open metric definition file:\n " + m_bin.path() +
                              "/brixppmet.txtFailed to get metric names from brix{pp}met.txt\n"
                              "cannot open file " +
                              m_work.path() + "/class_metrics_quality_analysis.tamf.xml\n");
    // The run's own diagnostic output was still closed properly, and no section was seeded.
    EXPECT_TRUE(exists(m_work.file("proj.err")));
    EXPECT_FALSE(exists(m_work.file("code_review_classes.tamf.xml")));
}

TEST_F(QuorvexRun, CountsTheDiagnosticsOfTheResultFilesIntoTheReport)
{
    xantest::writeFile(m_work.file("a.c"), "int a;\n");
    xantest::writeFile(m_work.file("b.c"), "int b;\n");
    xantest::writeFile(m_work.file("h.h"), "one\ntwo\nthree");
    xantest::writeFile(m_work.file("quorvex_info.tamf.xml"), "left from an earlier run\n");
    xantest::writeFile(m_work.file("comply_table_1.tamf.xml"), "left from an earlier run\n");
    xantest::writeFile(m_bin.file("brixppmet.txt"), "<S>STLIN \"Lines\" 1\n");
    {
        postanalysistest::ProductEnvironment environment;
        xantest::ScopedEnv bin("BRIXPPBIN", m_bin.path());
        postanalysistest::installCommandLine({});
        auto at = [&](char const* name, int line) {
            return U_Location(KX_Filename::create(KX_String::create(U_String(m_work.file(name)))),
                              line, 1);
        };
        auto diagnostic = [&](int number, char const* name, int line) {
            return U_BPtr<M_Diagnostic>(new M_Diagnostic(number, at(name, line)));
        };
        for (char const* source : {"a.c", "b.c"}) {
            // A pair is read only with its metric file.
            M_Metric::append(KX_String(source), KX_String(m_work.path()), M_Metric::brixFormat);
            M_Metric::close();
            M_Output::open_errfile_ferrin2(KX_String(m_work.file(std::string(source) + ".err")));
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
    EXPECT_EQ(file("comply_table_1.tamf.xml"), seed);
    std::string const violations = file("coding_standard_compliance.tamf.xml");
    // Every diagnostic is written twice to each file and once more to the other file's: all but
    // the first are repeats, so each counts once.
    std::string const work = m_work.path();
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
}
