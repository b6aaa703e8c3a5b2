// The diagnostic and metric files of the cross-module base name are held by one descriptor each
// for the whole run, locked from their opening to the run's end: a file system that keeps flock
// as a per-process POSIX lock lets the lock go when any other descriptor of the file is closed,
// and one that enforces it refuses I/O through any other. The run here is this test executable's
// own child, which looks at the files at each step of the run.

#include "M_Diagnostic.h"
#include "M_Output.h"
#include "P_Diagnostic.h"
#include "QuorvexChild.h"
#include "postanalysis/ErrorFileReader.h"
#include "postanalysis/MetricFileReader.h"
#include "reports/standard/Setup.h"
#include "support/QuorvexRun.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

char const childVariable[] = "XAN_CROSS_MODULE_LOCK_TEST_CHILD";

int const savedStdout = silenceStdoutInChild(childVariable);

char const* const ownFiles[] = {"proj.err", "proj.met"};

// How many descriptors of this process are open on the file.
int descriptorsOn(char const* path)
{
    struct stat file {};
    if (::stat(path, &file) != 0)
        return -1;
    DIR* const descriptors = ::opendir("/proc/self/fd");
    if (descriptors == nullptr)
        return -1;
    int count = 0;
    while (dirent const* entry = ::readdir(descriptors)) {
        struct stat open {};
        if (entry->d_name[0] != '.' && ::fstat(std::atoi(entry->d_name), &open) == 0 &&
            open.st_dev == file.st_dev && open.st_ino == file.st_ino)
            ++count;
    }
    ::closedir(descriptors);
    return count;
}

// Whether another process asking for the same exclusive lock without waiting is refused.
bool lockedAgainstOthers(char const* path)
{
    pid_t const prober = ::fork();
    if (prober == 0) {
        int const fd = ::open(path, O_WRONLY | O_CLOEXEC);
        _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1);
    }
    int status = 0;
    return prober > 0 && ::waitpid(prober, &status, 0) == prober && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// One line on standard output for a step of the run, the first time it is seen.
void look(std::string_view step, bool& seen)
{
    if (seen)
        return;
    seen = true;
    std::string line(step);
    for (char const* path : ownFiles)
        line += std::string(" ") + path + ": " + std::to_string(descriptorsOn(path)) +
                (lockedAgainstOthers(path) ? " locked" : " unlocked");
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void readingMetrics(std::string_view)
{
    static bool seen = false;
    look("reading metrics", seen);
}

void readingDiagnostics(P_Diagnostic*, bool)
{
    static bool seen = false;
    look("reading diagnostics", seen);
}

void ended()
{
    static bool seen = false;
    look("ended", seen);
}

// The Compliance report's set-up, once the run's outputs are open, checked and cut.
void setupLooking(U_BPtr<C_CmdArgs> const& args, P_DriverBase::AnalysisType const& type)
{
    setup_checks(args, type);
    static bool seen = false;
    look("set up", seen);
    MetricFileReader::configure("MSG", readingMetrics);
    ErrorFileReader::configure(readingDiagnostics);
    P_configureOnEndMetrics(ended);
}

class CrossModuleLock : public xantest::QuorvexFixture {
protected:
    CrossModuleLock()
    {
        installProduct("brixpp", "#define grpA 3 Group A\n100 grpA message one\n");
        xantest::writeFile(m_bin.file("brixppmet.txt"), "");
        xantest::writeFile(work("a.c"), "int a;\n");
    }

    // The analyser's diagnostic file with one diagnostic.
    std::string diagnosticFile() const
    {
        xantest::ResultWriting const writing(m_bin.path());
        std::string const path = m_home.file("made.err");
        M_Output::open_errfile_ferrin2(KX_String(path));
        std::string const source = std::filesystem::canonical(m_work->path()).string() + "/a.c";
        M_Output::error(
            U_BPtr<M_Diagnostic>(new M_Diagnostic(100, xantest::locationAt(source, 1))));
        M_Output::close();
        return xantest::readFile(path);
    }

    RunResult runChild(std::vector<std::string> const& words) const
    {
        RunRequest request = this->request(words);
        request.program = currentExecutable();
        request.arguments = {"--gtest_filter=CrossModuleLockChild.DISABLED_Run",
                             "--gtest_also_run_disabled_tests", "--"};
        request.arguments.insert(request.arguments.end(), words.begin(), words.end());
        request.environment.push_back(std::string(childVariable) + "=1");
        return runProgram(request);
    }
};

// Cut, read and appended to: at each step the run has each file open once, and another run
// asking for its lock finds it held.
TEST_F(CrossModuleLock, HoldsEachOwnFileByOneLockedDescriptorAtEveryStep)
{
    // A torn last record to cut (the start of a diagnostic after the header and the session
    // start), and a metric line to end.
    std::string const diagnostics = diagnosticFile();
    xantest::writeFile(work("proj.err"), diagnostics + diagnostics.substr(13, 3));
    xantest::writeFile(work("proj.met"), "<MSG> t 1");

    RunResult const result =
        runChild({"brixpp", "-po", "wend::report_type=Compliance Report", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0) << result.err;
    std::string const held = " proj.err: 1 locked proj.met: 1 locked\n";
    EXPECT_EQ(result.out, "set up" + held + "reading metrics" + held + "reading diagnostics" +
                              held + "ended" + held);
    EXPECT_NE(result.err.find("Removed 3 bytes of an incomplete record"), std::string::npos)
        << result.err;
}

// quorvex's application with the set-up that looks at the run's own files.
TEST(CrossModuleLockChild, DISABLED_Run)
{
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as a child of the cross-module lock tests";
    runQuorvexChild(savedStdout, setupLooking);
}

}  // namespace
