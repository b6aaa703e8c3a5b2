// A report type asks the reading layer only for the part of the model that its sections read: on
// the bundled example, every section of every report type is the same as in a run that asks for
// the whole model, and a report type that reads no defines, relations, control graphs or
// suppression records has none of them kept.

#include "ExampleResults.h"
#include "QuorvexChild.h"
#include "frame/KX_Driver.h"
#include "postanalysis.h"
#include "reports/coderev/CtlgRecords.h"
#include "reports/standard/Setup.h"
#include "reports/standard/XanApp.h"
#include "reports/supprep/SuppRep_SuppCount.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

char const childVariable[] = "XAN_REPORT_NEEDS_TEST_CHILD";

int const savedStdout = silenceStdoutInChild(childVariable);

std::string const examples = XAN_SOURCE_DIR "/examples";
std::string const generator = XAN_BINARY_DIR "/examples/generator/xan_example_generator";
std::string const quorvex = XAN_BINARY_DIR "/reports/standard/quorvex";

// The example's sources and cross-module name, as the generator writes their result files.
std::vector<std::string> exampleWords(std::string const& type)
{
    std::vector<std::string> words = {"brixpp", "-cmaf", example::crossModuleName, "-po",
                                      "wend::report_type=" + type};
    for (std::string const& source : example::sources())
        words.push_back(examples + "/project/" + source);
    return words;
}

// Symbols of the model, calls and refers-to relations, control graphs and suppression records,
// as kept when the reports are written.
void printModelCounts()
{
    std::size_t symbols = 0;
    for (PI_SymbolIterHan const it = PI_getFirstSymbol(); !PI_isSymbolIterEnd(it);
         PI_getSymbolIterNext(it))
        ++symbols;
    std::size_t calls = 0;
    for (PI_RelationCallsIterHan const it = PI_getFirstRelationCall();
         !PI_isRelationCallsIterEnd(it); PI_getRelationCallsIterNext(it))
        ++calls;
    std::size_t refers = 0;
    for (PI_RelationRefersIterHan const it = PI_getFirstRelationRefer();
         !PI_isRelationRefersIterEnd(it); PI_getRelationRefersIterNext(it))
        ++refers;
    std::cout << "symbols " << symbols << " calls " << calls << " refers " << refers << " graphs "
              << ctlgRecords::ctlgData.size() << " records "
              << SuppRep_SuppCount::storedRecords().size() << "\n";
}

void setupCountingTheModel(U_BPtr<C_CmdArgs> const& args, P_DriverBase::AnalysisType const& type)
{
    setup_checks(args, type);
    PI_configureOnEnd(printModelCounts);
}

struct Case {
    char const* type;
    char const* model;  // what printModelCounts writes, with "N" for a count above zero
};

Case const cases[] = {
    {"General Report", "symbols N calls N refers 0 graphs N records N"},
    {"Code Review Report", "symbols N calls N refers 0 graphs N records 0"},
    {"Compliance Report", "symbols 0 calls 0 refers 0 graphs 0 records 0"},
    {"Quality Report", "symbols N calls 0 refers 0 graphs 0 records 0"},
    {"Suppression Report", "symbols 0 calls 0 refers 0 graphs 0 records N"},
};

void PrintTo(Case const& c, std::ostream* out)
{
    *out << c.type;
}

// The counts of printModelCounts with every count above zero written as "N".
std::string shape(std::string const& counts)
{
    std::string result;
    std::string word;
    auto flush = [&] {
        bool const number =
            !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
        result += number && word != "0" ? "N" : word;
        word.clear();
    };
    for (char c : counts) {
        if (c == ' ' || c == '\n') {
            flush();
            result += c;
        } else {
            word += c;
        }
    }
    flush();
    return result;
}

class ReportNeeds : public testing::TestWithParam<Case> {
protected:
    // Fresh result files of the example, written by the example generator.
    std::string results(std::string const& name)
    {
        std::string const dir = m_dir.file(name);
        RunRequest request;
        request.program = generator;
        request.arguments = {examples, dir};
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + m_dir.path()};
        RunResult const written = runProgram(request);
        EXPECT_TRUE(written.exited && written.status == 0) << written.err;
        return dir;
    }

    // quorvex over the example's results in dir, or this executable's child test of that name.
    RunResult run(std::string const& dir, std::string const& childTest = "")
    {
        RunRequest request;
        request.program = quorvex;
        request.arguments = exampleWords(GetParam().type);
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + dir,
                               "BRIXPPBIN=" + examples + "/bin", "LANG=C"};
        request.directory = dir;
        if (!childTest.empty()) {
            request.program = currentExecutable();
            request.arguments.insert(request.arguments.begin(),
                                     {"--gtest_filter=ReportNeedsChild." + childTest,
                                      "--gtest_also_run_disabled_tests", "--"});
            request.environment.push_back(std::string(childVariable) + "=1");
        }
        return runProgram(request);
    }

    xantest::TempDir m_dir;
};

TEST_P(ReportNeeds, SectionsAreThoseOfARunAskingForTheWholeModel)
{
    // Both runs over fresh result files in the same directory, which the sections name.
    std::string const dir = results("run");
    RunResult const own = run(dir);
    ASSERT_TRUE(own.exited);
    ASSERT_EQ(own.status, 0) << own.err;
    std::map<std::string, std::string> const written = xantest::sectionFilesIn(dir);
    EXPECT_EQ(written.size(), 36u);
    results("run");
    RunResult const every = run(dir, "DISABLED_RunAskingForEveryNeed");
    ASSERT_TRUE(every.exited);
    ASSERT_EQ(every.status, 0) << every.err;
    EXPECT_EQ(own.out, every.out);
    EXPECT_EQ(own.err, every.err);
    std::map<std::string, std::string> const expected = xantest::sectionFilesIn(dir);
    ASSERT_EQ(written.size(), expected.size());
    for (auto const& [name, content] : expected) {
        SCOPED_TRACE(name);
        auto const found = written.find(name);
        ASSERT_NE(found, written.end());
        EXPECT_EQ(found->second, content);
    }
}

TEST_P(ReportNeeds, KeepsOnlyTheModelThatItsSectionsRead)
{
    RunResult const counted = run(results("counted"), "DISABLED_RunCountingTheModel");
    ASSERT_TRUE(counted.exited);
    ASSERT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(shape(counted.out), std::string(GetParam().model) + "\n");
}

INSTANTIATE_TEST_SUITE_P(EveryReportType, ReportNeeds, testing::ValuesIn(cases),
                         [](testing::TestParamInfo<Case> const& info) {
                             std::string name = info.param.type;
                             std::erase(name, ' ');
                             return name;
                         });

TEST(ReportNeedsChild, DISABLED_RunAskingForEveryNeed)
{
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as a child of the report-needs tests";
    runQuorvexChild(savedStdout, setupEveryNeed);
}

TEST(ReportNeedsChild, DISABLED_RunCountingTheModel)
{
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as a child of the report-needs tests";
    runQuorvexChild(savedStdout, setupCountingTheModel);
}

}  // namespace
