// Result files are read ahead on worker threads, yet a run with one worker and a run with eight
// write the same sections, the same standard output and error and end with the same status: on
// the bundled example, on generated sets and when a result file in the middle of the work list is
// missing, torn or not a file at all.

#include "ExampleResults.h"
#include "QuorvexChild.h"
#include "postanalysis/ResultFilePrefetch.h"
#include "reports/standard/Setup.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

char const childVariable[] = "XAN_PARALLEL_READING_TEST_CHILD";

int const savedStdout = silenceStdoutInChild(childVariable);

std::string const examples = XAN_SOURCE_DIR "/examples";
std::string const generator = XAN_BINARY_DIR "/examples/generator/xan_example_generator";
std::string const setWriter = XAN_BINARY_DIR "/bench/xan_read_bench";

char const* const reportTypes[] = {"General Report", "Code Review Report", "Compliance Report",
                                   "Quality Report", "Suppression Report"};

// What a run leaves: its status, its output and error, and its sections.
struct Outcome {
    RunResult run;
    std::map<std::string, std::string> sections;
};

void expectSameOutcome(Outcome const& one, Outcome const& eight)
{
    ASSERT_TRUE(one.run.exited);
    ASSERT_TRUE(eight.run.exited);
    EXPECT_EQ(one.run.status, eight.run.status);
    EXPECT_EQ(one.run.out, eight.run.out);
    EXPECT_EQ(one.run.err, eight.run.err);
    EXPECT_FALSE(one.sections.empty());
    ASSERT_EQ(one.sections.size(), eight.sections.size());
    for (auto const& [name, content] : one.sections) {
        auto const found = eight.sections.find(name);
        ASSERT_NE(found, eight.sections.end()) << name;
        EXPECT_TRUE(found->second == content) << name << " differs";
    }
}

// A damage done to one result file of the example's work list before the runs.
enum class Damage { none, missingMetrics, missingDiagnostics, tornDiagnostics, directory };

struct ExampleCase {
    char const* name;
    Damage damage;
    char const* type;
    char const* expectedError;  // a text the standard error holds, or nullptr for none
};

void PrintTo(ExampleCase const& c, std::ostream* out)
{
    *out << c.name;
}

// The source whose files are damaged: one in the middle of the work list.
std::string damagedSource()
{
    std::vector<std::string> const& sources = example::sources();
    return fs::path(sources[sources.size() / 2]).filename().string();
}

void damage(std::string const& dir, Damage what)
{
    std::string const base = dir + "/" + damagedSource();
    switch (what) {
        case Damage::none:
            return;
        case Damage::missingMetrics:
            fs::remove(base + ".met");
            return;
        case Damage::missingDiagnostics:
            fs::remove(base + ".err");
            return;
        case Damage::tornDiagnostics: {
            // Cut inside a record, as a run killed while writing leaves the file.
            fs::resize_file(base + ".err", fs::file_size(base + ".err") - 3);
            return;
        }
        case Damage::directory:
            fs::remove(base + ".err");
            fs::create_directory(base + ".err");
            return;
    }
}

class ParallelReadingRun : public testing::Test {
protected:
    // This executable's child run of quorvex on the words, in dir, with this many workers.
    static RunResult runChild(std::vector<std::string> const& words,
                              std::vector<std::string> environment, std::string const& dir,
                              unsigned workers)
    {
        RunRequest request;
        request.program = currentExecutable();
        request.arguments = {"--gtest_filter=ParallelReadingChild.DISABLED_Run",
                             "--gtest_also_run_disabled_tests", "--"};
        request.arguments.insert(request.arguments.end(), words.begin(), words.end());
        environment.push_back(std::string(childVariable) + "=" + std::to_string(workers));
        request.environment = std::move(environment);
        request.directory = dir;
        return runProgram(request);
    }

    xantest::TempDir m_dir;
};

class ExampleRuns : public ParallelReadingRun, public testing::WithParamInterface<ExampleCase> {
protected:
    // quorvex over fresh, damaged result files of the example with this many workers, in the one
    // directory that the sections name.
    Outcome run(unsigned workers)
    {
        std::string const dir = m_dir.file("run");
        fs::remove_all(dir);
        fs::create_directories(dir);
        RunRequest request;
        request.program = generator;
        request.arguments = {examples, dir};
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + m_dir.path()};
        RunResult const written = runProgram(request);
        EXPECT_TRUE(written.exited && written.status == 0) << written.err;
        damage(dir, GetParam().damage);

        std::vector<std::string> words = {"brixpp", "-cmaf", example::crossModuleName, "-po",
                                          std::string("wend::report_type=") + GetParam().type};
        for (std::string const& source : example::sources())
            words.push_back(examples + "/project/" + source);
        Outcome outcome;
        outcome.run = runChild(
            words,
            {"PATH=/usr/bin:/bin", "HOME=" + dir, "BRIXPPBIN=" + examples + "/bin", "LANG=C"}, dir,
            workers);
        outcome.sections = xantest::sectionFilesIn(dir);
        return outcome;
    }
};

std::vector<ExampleCase> exampleCases()
{
    std::vector<ExampleCase> cases;
    for (char const* type : reportTypes)
        cases.push_back({type, Damage::none, type, nullptr});
    cases.push_back({"MissingMetricFile", Damage::missingMetrics, "General Report", nullptr});
    cases.push_back(
        {"MissingDiagnosticFile", Damage::missingDiagnostics, "General Report", nullptr});
    cases.push_back({"TornDiagnosticFile", Damage::tornDiagnostics, "General Report",
                     "caught a R_ReadingException"});
    cases.push_back({"DirectoryAsDiagnosticFile", Damage::directory, "Compliance Report", nullptr});
    return cases;
}

TEST_P(ExampleRuns, OneWorkerAndEightWorkersGiveTheSameRun)
{
    Outcome const one = run(1);
    Outcome const eight = run(8);
    expectSameOutcome(one, eight);
    if (GetParam().expectedError) {
        EXPECT_NE(one.run.err.find(GetParam().expectedError), std::string::npos) << one.run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Example, ExampleRuns, testing::ValuesIn(exampleCases()),
                         [](testing::TestParamInfo<ExampleCase> const& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

struct SetCase {
    char const* shapes;  // the set writer's shapes word, or "" for the plain set
    char const* type;
};

void PrintTo(SetCase const& c, std::ostream* out)
{
    *out << c.shapes << " " << c.type;
}

class GeneratedSetRuns : public ParallelReadingRun, public testing::WithParamInterface<SetCase> {
protected:
    // A set of result files of about 1 MB, many more pairs than eight workers read ahead.
    void SetUp() override
    {
        RunRequest request;
        request.program = setWriter;
        request.arguments = {m_dir.path() + "/set", "1"};
        if (*GetParam().shapes)
            request.arguments.push_back(GetParam().shapes);
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + m_dir.path()};
        RunResult const written = runProgram(request);
        ASSERT_TRUE(written.exited && written.status == 0) << written.err;
    }

    Outcome run(unsigned workers)
    {
        std::string const set = m_dir.path() + "/set";
        std::string const out = set + "/out";
        // Each run starts from the result files alone, as the run appends to its own.
        for (char const* own : {"proj.err", "proj.met"})
            fs::remove(out + "/" + std::string(own));
        for (auto const& [name, content] : xantest::sectionFilesIn(out))
            fs::remove(out + "/" + name);
        std::string const work = m_dir.file("work" + std::to_string(workers));
        fs::create_directories(work);
        std::vector<std::string> const words = {
            "brixpp",
            "-cmaf",
            out + "/proj",
            "-op",
            out,
            "-po",
            R"(Quality Report::function_metrics=["STCYC","STLIN"])",
            "-po",
            R"(Quality Report::class_metrics=["STNOP","STMTH","STWMC"])",
            "-po",
            std::string("wend::report_type=") + GetParam().type,
            "-list",
            set + "/sources.txt"};
        Outcome outcome;
        outcome.run = runChild(
            words, {"PATH=/usr/bin:/bin", "HOME=" + set, "BRIXPPBIN=" + set + "/bin", "LANG=C"},
            work, workers);
        outcome.sections = xantest::sectionFilesIn(out);
        return outcome;
    }
};

std::vector<SetCase> setCases()
{
    std::vector<SetCase> cases;
    for (char const* type : reportTypes)
        cases.push_back({"", type});
    cases.push_back({"shapes", "General Report"});
    return cases;
}

TEST_P(GeneratedSetRuns, OneWorkerAndEightWorkersGiveTheSameRun)
{
    Outcome const one = run(1);
    Outcome const eight = run(8);
    expectSameOutcome(one, eight);
}

INSTANTIATE_TEST_SUITE_P(Set, GeneratedSetRuns, testing::ValuesIn(setCases()),
                         [](testing::TestParamInfo<SetCase> const& info) {
                             std::string name =
                                 std::string(*info.param.shapes ? "Shapes" : "Plain") +
                                 info.param.type;
                             std::erase(name, ' ');
                             return name;
                         });

// quorvex's application with the worker count the parent put into the child's environment.
TEST(ParallelReadingChild, DISABLED_Run)
{
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as a child of the parallel-reading tests";
    ResultFilePrefetch::setWorkerCount(
        static_cast<unsigned>(std::stoul(std::getenv(childVariable))));
    runQuorvexChild(savedStdout, setup_checks);
}

}  // namespace
