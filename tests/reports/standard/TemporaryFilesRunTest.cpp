// The temporary files of a run in a locale whose files are translated: the copy that the run's
// metric text waits in until it is appended to the cross-module metric file, and the translated
// copy of each metric file read. A fatal signal while the run holds them, SIGKILL included,
// leaves nothing in the temporary directory, also where the file system makes no unnamed files.
// The run here is this test executable's own child, which raises the signal while it reads metrics.

#include "QuorvexChild.h"
#include "postanalysis/MetricFileReader.h"
#include "reports/standard/Setup.h"
#include "support/QuorvexRun.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

char const childVariable[] = "XAN_TEMPORARY_FILES_TEST_CHILD";
char const signalVariable[] = "XAN_TEMPORARY_FILES_TEST_SIGNAL";

int const savedStdout = silenceStdoutInChild(childVariable);

void readingMetrics(std::string_view)
{
    std::raise(std::atoi(std::getenv(signalVariable)));
}

void setupSignalling(U_BPtr<C_CmdArgs> const& args, P_DriverBase::AnalysisType const& type)
{
    setup_checks(args, type);
    MetricFileReader::configure("MSG", readingMetrics);
}

std::vector<std::string> namesIn(std::string const& directory)
{
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    return names;
}

class TemporaryFilesRun : public xantest::QuorvexFixture {
protected:
    TemporaryFilesRun()
    {
        installProduct("brixpp", "#define grpA 3 Group A\n100 grpA message one\n");
        xantest::writeFile(m_bin.file("brixppmet.txt"), "");
    }

    RunResult runChild(std::string const& lang, int signal, bool unnamedFilesRefused) const
    {
        std::vector<std::string> const words = {
            "brixpp", "-po", "wend::report_type=Compliance Report", "-cmaf", "proj", "a.c"};
        RunRequest request = this->request(words);
        request.program = currentExecutable();
        request.arguments = {"--gtest_filter=TemporaryFilesRunChild.DISABLED_Run",
                             "--gtest_also_run_disabled_tests", "--"};
        request.arguments.insert(request.arguments.end(), words.begin(), words.end());
        for (std::string& variable : request.environment)
            if (variable == "LANG=C")
                variable = "LANG=" + lang;
        request.environment.push_back(std::string(childVariable) + "=1");
        request.environment.push_back(std::string(signalVariable) + "=" + std::to_string(signal));
        request.environment.push_back("BRIXPPTEMPFILES=" + m_temporary.path());
        request.unnamedFilesRefused = unnamedFilesRefused;
        return runProgram(request);
    }

    xantest::TempDir m_temporary;
};

TEST_F(TemporaryFilesRun, AFatalSignalLeavesNothingInTheTemporaryDirectory)
{
    struct Case {
        int signal;
        char const* name;
    } const cases[] = {
        {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}, {SIGKILL, "SIGKILL"}};
    for (bool const unnamedFilesRefused : {false, true}) {
        for (char const* lang : {"ja_JP.UTF-8", "ja_JP.PCK"}) {
            for (Case const& c : cases) {
                SCOPED_TRACE(std::string(lang) + " " + c.name +
                             (unnamedFilesRefused ? " without unnamed files" : ""));
                freshWork();
                xantest::writeFile(work("a.c"), "int a;\n");
                // Bytes outside ASCII, so that the metric file is read through a translated copy.
                xantest::writeFile(work("proj.met"), "<MSG> t 1\n<S>STNAM \xe3\x81\x82\n");
                RunResult const result = runChild(lang, c.signal, unnamedFilesRefused);
                if (c.signal == SIGKILL) {
                    EXPECT_FALSE(result.exited);
                    EXPECT_EQ(result.signal, SIGKILL);
                } else {
                    ASSERT_TRUE(result.exited) << result.signal;
                    EXPECT_EQ(result.status, 19) << result.err;
                }
                EXPECT_EQ(namesIn(m_temporary.path()), std::vector<std::string>{});
            }
        }
    }
}

// Where the file system makes no unnamed files and the system gives no random bytes (a kernel
// without getrandom, a container's filter), the temporary files get names all the same and the
// run goes through.
TEST_F(TemporaryFilesRun, WithoutUnnamedFilesOrRandomBytesARunMakesItsTemporaryFiles)
{
    for (int const error : {ENOSYS, EPERM}) {
        SCOPED_TRACE(error);
        freshWork();
        xantest::writeFile(work("a.c"), "int a;\n");
        RunRequest request = this->request(
            {"brixpp", "-po", "wend::report_type=Compliance Report", "-cmaf", "proj", "a.c"});
        request.environment.push_back("BRIXPPTEMPFILES=" + m_temporary.path());
        request.unnamedFilesRefused = true;
        request.randomBytesRefused = error;
        RunResult const result = runProgram(request);
        ASSERT_TRUE(result.exited) << result.signal;
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(namesIn(m_temporary.path()), std::vector<std::string>{});
    }
}

// quorvex's application with the set-up that raises the signal once metrics are read.
TEST(TemporaryFilesRunChild, DISABLED_Run)
{
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as a child of the temporary file tests";
    runQuorvexChild(savedStdout, setupSignalling);
}

}  // namespace
