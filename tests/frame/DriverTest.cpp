/*
 * Checks KX_Driver end to end in a child process: the test binary runs itself with
 * XAN_DRIVER_TEST_CHILD set, filtered to the disabled DriverChild test, which runs the driver over
 * TestApp with the words after '--'. The parent then compares the child's exit status, standard
 * output and standard error with what each case expects. XAN_TEST_APP_ACTION tells TestApp what
 * exec does: throw one of several exception kinds, raise a signal, spin until the CPU limit,
 * return status 3, or print 'exec:' and the orphan words it was given. Each child gets a fixed
 * environment with its own home, temporary, work and bin directories, and a brixpp.cfg holding
 * only an #options header.
 */
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/U_Exception.h"
#include "frame/C_ConfigurationException.h"
#include "frame/C_OrphanHandler.h"
#include "frame/KX_App.h"
#include "frame/KX_Driver.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"

// The driver ends runs with exit statuses and signals, so it is tested in a child process: this
// test executable runs itself with the child variable set, and the disabled test below then runs
// the driver over a small application with the words after "--" on its command line.
namespace {

// Set only in the child runs, where it tells the child test to run the application.
char const childVariable[] = "XAN_DRIVER_TEST_CHILD";
// Chooses what TestApp::exec does; empty means a normal run.
char const actionVariable[] = "XAN_TEST_APP_ACTION";
// The version text the application is built with, written on standard output when a version option
// is given.
char const version[] = "TestApp version 1.0\n";
// Written on standard error by usage(), which the driver calls after command-line and product
// errors.
char const usageText[] = "usage: testapp <product> files...\n";
char const notify[] =
    "Please notify Velmora <support@example.com>\n"
    "attaching a code example that causes the problem, if possible.\n";

// In the child the test framework's own chatter must not reach standard output: it goes to
// /dev/null until the application runs.
int const savedStdout = silenceStdoutInChild(childVariable);

// Collects the orphan words, each after one blank, so 'a.c b.c' prints as 'exec: a.c b.c' and an
// empty word shows as a second blank.
class WordList final : public C_OrphanHandler {
public:
    void handleArg(C_CmdArgs&, U_String const& word) override { m_words += " " + word; }
    bool empty() const override { return m_words.empty(); }
    std::string const& words() const { return m_words; }

private:
    std::string m_words;
};

class TestApp final : public KX_App {
public:
    TestApp() : KX_App(version) {}

    int exec() override
    {
        // An unset variable counts as the empty action.
        std::string const action = std::getenv(actionVariable) ? std::getenv(actionVariable) : "";
        if (action == "user")
            throw U_UserException("user problem");
        if (action == "internal")
            throw U_Exception();
        if (action == "assert")
            throw U_AssertException();
        if (action == "alloc")
            throw std::bad_alloc();
        if (action == "standard")
            throw std::runtime_error("boom");
        if (action == "other")
            throw 42;
        if (action == "file")
            throw U_StatusException(10, "cannot open file out/x.tamf.xml");
        if (action == "config")
            throw C_ConfigurationException(7, "custom error\n");
        if (action == "spin") {
            // Only the CPU-time limit ends this: its soft limit sends SIGXCPU, the hard one
            // SIGKILL.
            struct rlimit const limit = {1, 20};
            ::setrlimit(RLIMIT_CPU, &limit);
            // volatile makes each turn a side effect of its own, so the loop really burns CPU
            // time.
            volatile unsigned long turns = 0;
            for (;;)
                turns = turns + 1;
        }
        if (action.rfind("signal:", 0) == 0) {
            // Written but not flushed when the signal comes; the expected empty output shows it is
            // lost.
            std::cout << "unflushed";
            // The signal number follows the seven characters of 'signal:'.
            std::raise(std::stoi(action.substr(7)));
        }
        std::cout << "exec:" << m_words.words() << "\n";
        // Status 3 passes through the driver as the exit status.
        return action == "status" ? 3 : 0;
    }

    // The driver hands every word that is not an option to this handler.
    C_OrphanHandler& getOrphanHandler() override { return m_words; }
    void usage() const override { std::cerr << usageText; }

private:
    WordList m_words;
};

TEST(DriverChild, DISABLED_RunTestApplication)
{
    // savedStdout is negative when the binary is not running as the driver test's child.
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as the driver test's child";
    restoreStdout(savedStdout);
    // A program's main that runs out of memory before it reaches the driver.
    if (char const* const action = std::getenv(actionVariable);
        action && action == std::string("main-alloc"))
        std::exit(KX_Main(0, nullptr, [](int, char const**) -> int { throw std::bad_alloc(); }));
    std::vector<std::string> const words = childArguments();
    std::vector<char const*> texts;
    for (std::string const& word : words)
        texts.push_back(word.c_str());
    // The driver takes the application through U_BPtr and returns the status the child exits with.
    int const status =
        KX_Driver(static_cast<int>(texts.size()), texts.data(), U_BPtr<KX_App>(new TestApp));
    std::cout.flush();
    std::exit(status);
}

struct Expected {
    int status;
    std::string out;
    std::string err;
};

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xantest::writeFile(m_bin.file("brixpp.cfg"), "#options\n");
        // A fixed environment keeps the child's output apart from the caller's settings; BRIXPPBIN
        // points at the bin directory holding brixpp.cfg.
        m_environment = {"PATH=/usr/bin:/bin",        "LANG=C",
                         "HOME=" + m_home.path(),     "TMPDIR=" + m_temp.path(),
                         "BRIXPPBIN=" + m_bin.path(), std::string(childVariable) + "=1"};
    }

    RunResult run(std::vector<std::string> const& words, std::string const& action = "")
    {
        RunRequest request;
        request.program = currentExecutable();
        // The filter picks the child test, which needs the also-run-disabled flag to run at all;
        // '--' separates the words meant for the application.
        request.arguments = {"--gtest_filter=DriverChild.DISABLED_RunTestApplication",
                             "--gtest_also_run_disabled_tests", "--"};
        request.arguments.insert(request.arguments.end(), words.begin(), words.end());
        request.environment = m_environment;
        // The action is always set, empty when none is given.
        request.environment.push_back(std::string(actionVariable) + "=" + action);
        // The child runs in the work directory, where the .brixpprc and via files are written.
        request.directory = m_work.path();
        return runProgram(request);
    }

    void expect(RunResult const& result, Expected const& expected)
    {
        EXPECT_FALSE(result.timedOut);
        EXPECT_TRUE(result.exited);
        EXPECT_EQ(result.status, expected.status);
        EXPECT_EQ(result.out, expected.out);
        EXPECT_EQ(result.err, expected.err);
    }

    void setEnvironment(std::string const& name, std::string const& value)
    {
        // Drops any existing entry for the name before adding the new one.
        std::erase_if(m_environment,
                      [&](std::string const& entry) { return entry.rfind(name + "=", 0) == 0; });
        m_environment.push_back(name + "=" + value);
    }

    void unsetEnvironment(std::string const& name)
    {
        std::erase_if(m_environment,
                      [&](std::string const& entry) { return entry.rfind(name + "=", 0) == 0; });
    }

    std::string workFile(std::string const& name) const { return m_work.file(name); }
    void writeBinFile(std::string const& name, std::string const& content)
    {
        xantest::writeFile(m_bin.file(name), content);
    }

private:
    xantest::TempDir m_bin;
    xantest::TempDir m_home;
    xantest::TempDir m_temp;
    xantest::TempDir m_work;
    std::vector<std::string> m_environment;
};

TEST_F(DriverTest, RunsTheApplicationForAProductWord)
{
    struct Case {
        std::vector<std::string> words;
        std::string action;
        Expected expected;
    };
    // A path to a .cfg file named in any case chooses its product, and 'BRIX++' is accepted as a
    // product word.
    Case const cases[] = {
        {{"brixpp", "a.c", "b.c"}, "", {0, "exec: a.c b.c\n", ""}},
        {{"/x/y/BrixPP.cfg", "a.c"}, "", {0, "exec: a.c\n", ""}},
        {{"BRIX++"}, "", {0, "exec:\n", ""}},
        {{"brixpp"}, "status", {3, "exec:\n", ""}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.words.front() + " " + c.action);
        expect(run(c.words, c.action), c.expected);
    }
}

TEST_F(DriverTest, RejectsMissingAndUnknownProducts)
{
    std::string const invalid = std::string("ERROR: Invalid product name specified.\n") + usageText;
    struct Case {
        std::vector<std::string> words;
        Expected expected;
    };
    // Without words the product is missing; any other first word is taken as the product, so
    // '-version' and 'BRIX+' are rejected; with 'nosuch', '-ver' still writes the version before
    // the error.
    Case const cases[] = {
        {{}, {10, "", std::string("ERROR: No product name specified.\n") + usageText}},
        {{"-version"}, {10, "", invalid}},
        {{"nosuch", "-ver"}, {10, version, invalid}},
        {{"BRIX+"}, {10, "", invalid}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.words.empty() ? "no words" : c.words.front());
        expect(run(c.words), c.expected);
    }
}

TEST_F(DriverTest, RequiresTheBinVariable)
{
    std::string const message =
        std::string("\nERROR: BRIXPPBIN environment variable not found\n") + usageText;
    unsetEnvironment("BRIXPPBIN");
    // An unset variable and an empty one give the same message and status 10.
    expect(run({"brixpp", "a.c"}), {10, "", message});
    setEnvironment("BRIXPPBIN", "");
    expect(run({"brixpp", "a.c"}), {10, "", message});
}

TEST_F(DriverTest, WritesTheVersionOnce)
{
    std::string const once = std::string(version) + "exec: a.c\n";
    // The version option matches in any case and in abbreviated form, and is written once before
    // the run however often it is given.
    expect(run({"brixpp", "a.c", "-VER"}), {0, once, ""});
    expect(run({"brixpp", "-Version", "a.c", "-ver", "-version"}), {0, once, ""});
}

TEST_F(DriverTest, ReportsCommandLineErrorsOrEndsTheRun)
{
    std::string const unknown = "\nERROR: Unknown argument: -zzz\n\n";
    std::string const badValue = "\nERROR: ? is not a valid argument for option: metrics\n\n";
    std::string const noValue = "\nERROR: Argument expected after tabstop\n\n";
    // A missing file named by -via, by -list or joined onto -list is reported this way.
    std::string const noVia = "\nERROR: Unable to open missing.via\n\n";
    // 'forgetall' is the option's full name; '-forget' abbreviates it and zzz is its rejected
    // value.
    std::string const badForget = "\nERROR: zzz is not a valid argument for option: forgetall\n\n";
    struct Case {
        std::vector<std::string> words;
        Expected expected;
    };
    // Without an error option each error is reported and the run goes on with the other words.
    // -eica makes unknown arguments end the run only when it comes before them; -eicv does the
    // same for bad or missing values and unopenable via or list files. A run ended this way exits
    // with 10 after the usage text. -via keeps '=' as part of the file name.
    Case const cases[] = {
        {{"brixpp", "-zzz", "a.c"}, {0, "exec: a.c\n", unknown}},
        {{"brixpp", "-zzz", "-eica", "a.c"}, {0, "exec: a.c\n", unknown}},
        {{"brixpp", "-eica", "-zzz", "a.c"}, {10, "", unknown + usageText}},
        {{"brixpp", "-eicv", "-zzz", "a.c"}, {0, "exec: a.c\n", unknown}},
        {{"brixpp", "-metrics?", "a.c"}, {0, "exec: a.c\n", badValue}},
        {{"brixpp", "-eica", "-metrics?", "a.c"}, {0, "exec: a.c\n", badValue}},
        {{"brixpp", "-eicv", "-metrics?", "a.c"}, {10, "", badValue + usageText}},
        {{"brixpp", "a.c", "-tab"}, {0, "exec: a.c\n", noValue}},
        {{"brixpp", "-eicv", "a.c", "-tab"}, {10, "", noValue + usageText}},
        {{"brixpp", "-eica", "a.c", "-tab"}, {0, "exec: a.c\n", noValue}},
        {{"brixpp", "-forget", "zzz", "a.c"}, {0, "exec: a.c\n", badForget}},
        {{"brixpp", "-eica", "-forget", "zzz", "a.c"}, {0, "exec: a.c\n", badForget}},
        {{"brixpp", "-eicv", "-forget", "zzz", "a.c"}, {10, "", badForget + usageText}},
        {{"brixpp", "-eica", "-via", "missing.via", "a.c"}, {0, "exec: a.c\n", noVia}},
        {{"brixpp", "-via", "missing.via", "a.c"}, {0, "exec: a.c\n", noVia}},
        {{"brixpp", "-listmissing.via", "a.c"}, {0, "exec: a.c\n", noVia}},
        {{"brixpp", "-eicv", "-list", "missing.via", "a.c"}, {10, "", noVia + usageText}},
        {{"brixpp", "-via=missing.via"},
         {0, "exec:\n", "\nERROR: Unable to open =missing.via\n\n"}},
        // The empty word reaches the handler, which decides what it means.
        {{"brixpp", "", "a.c"}, {0, "exec:  a.c\n", ""}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.words[1] + " " + c.words.back());
        expect(run(c.words), c.expected);
    }
}

TEST_F(DriverTest, ErrorOptionInTheRcFileCountsForEveryWord)
{
    xantest::writeFile(workFile(".brixpprc"), "-eica\n");
    // The rc file in the work directory is read before the command line, so its -eica applies to
    // -zzz even though -zzz comes later.
    expect(run({"brixpp", "a.c", "-zzz"}),
           {10, "", std::string("\nERROR: Unknown argument: -zzz\n\n") + usageText});
}

TEST_F(DriverTest, ReadsTheConfigurationFileFirst)
{
    // Words come from the #options section of the configuration file first, then the rc file, then
    // the command line, giving 'cfg.c rc.c a.c'; the -eica from the configuration file makes -zzz
    // end the run.
    writeBinFile("brixpp.cfg", "#help\nh\n#options\n-version cfg.c\n-eica\n");
    xantest::writeFile(workFile(".brixpprc"), "rc.c\n");
    // The version option takes effect only once every word is read; the error comes first.
    expect(run({"brixpp", "a.c", "-zzz"}),
           {10, "", std::string("\nERROR: Unknown argument: -zzz\n\n") + usageText});
    expect(run({"brixpp", "a.c"}), {0, std::string(version) + "exec: cfg.c rc.c a.c\n", ""});
}

TEST_F(DriverTest, ReadsViaAndListFilesWhereTheyAreNamed)
{
    xantest::writeFile(workFile("outer.via"), "x1 -via inner.via\nx2\n");
    xantest::writeFile(workFile("inner.via"), "y1 \"\" y2\n");
    xantest::writeFile(workFile("names.txt"), "n1\nn2\n");
    // Via words go in where the via file is named, nested ones too; the quoted empty word becomes
    // an empty word, seen as two blanks, and -list reads one name per line.
    expect(run({"brixpp", "a", "-via", "outer.via", "b", "-listnames.txt", "c"}),
           {0, "exec: a x1 y1  y2 x2 b n1 n2 c\n", ""});
}

TEST_F(DriverTest, StopsViaFilesThatNameThemselves)
{
    xantest::writeFile(workFile("self.via"), "s -via self.via\n");
    std::string const message = "\nERROR: Unable to open self.via\n\n";
    // The via file is read once; naming itself again is reported as unopenable, and with -eicv
    // that ends the run.
    expect(run({"brixpp", "-via", "self.via", "a.c"}), {0, "exec: s a.c\n", message});
    expect(run({"brixpp", "-eicv", "-via", "self.via", "a.c"}), {10, "", message + usageText});
}

TEST_F(DriverTest, WritesTheVersionSetInTheRcFile)
{
    xantest::writeFile(workFile(".brixpprc"), "-version\n");
    // -version set in the rc file is honoured like one on the command line.
    expect(run({"brixpp", "a.c"}), {0, std::string(version) + "exec: a.c\n", ""});
}

TEST_F(DriverTest, MapsFailuresToExitStatuses)
{
    std::string const outOfMemory =
        std::string("A system allocation exception (: std::bad_alloc) was detected.\n") + notify;
    struct Case {
        std::string action;
        Expected expected;
    };
    // User and internal exceptions end with 18, and a bare assertion exception adds no text;
    // memory, standard and unknown exceptions end with 19 and the notification text; a
    // configuration exception ends with its own status and the usage text; a status exception ends
    // with its status and message.
    Case const cases[] = {
        {"user", {18, "", "user problem\n"}},
        {"internal", {18, "", "An internal exception occured: don't know cause\n"}},
        {"assert", {18, "", ""}},
        {"alloc", {19, "", outOfMemory}},
        // Out of memory before the driver's handlers are in place, as a small address space
        // makes it.
        {"main-alloc", {19, "", outOfMemory}},
        {"standard", {19, "", std::string("A system exception (boom) was detected.\n") + notify}},
        {"other", {19, "", std::string("An unrecognised exception was detected.\n") + notify}},
        {"config", {7, "", std::string("custom error\n") + usageText}},
        {"file", {10, "", "cannot open file out/x.tamf.xml\n"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.action);
        expect(run({"brixpp"}, c.action), c.expected);
    }
}

TEST_F(DriverTest, FatalSignalsEndWithStatus19)
{
    struct Case {
        int signal;
        char const* name;
    };
    // Each listed signal ends the run with 19 and its name on standard error.
    Case const cases[] = {
        {SIGUSR1, "SIGUSR1"},     {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"},
        {SIGABRT, "SIGABRT"},     {SIGILL, "SIGILL"},   {SIGFPE, "SIGFPE"},   {SIGBUS, "SIGBUS"},
        {SIGSEGV, "SIGSEGV"},     {SIGTERM, "SIGTERM"}, {SIGXCPU, "SIGXCPU"}, {SIGALRM, "SIGALRM"},
        {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"}, {SIGUSR2, "SIGUSR2"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Buffered output not yet flushed is lost: the handler ends the process at once.
        expect(run({"brixpp"}, "signal:" + std::to_string(c.signal)),
               {19, "", std::string("Caught signal: (") + c.name + ")\nPlease contact Velmora.\n"});
    }
}

// The CPU-time limit of the run itself, as `prlimit --cpu=1:20` sets it, ends the run as any
// other fatal signal does.
TEST_F(DriverTest, TheCpuTimeLimitEndsTheRunWithStatus19)
{
    // The soft CPU limit set in exec delivers SIGXCPU, which is handled as any other fatal signal.
    expect(run({"brixpp"}, "spin"),
           {19, "", "Caught signal: (SIGXCPU)\nPlease contact Velmora.\n"});
}

TEST(RunProgramTest, ChildThatHangsIsKilledAfterTheTimeout)
{
    // Checks runProgram itself: after the one-second timeout the sleeping child is killed with
    // SIGKILL and is reported as not having exited.
    RunRequest request;
    request.program = "/bin/sleep";
    request.arguments = {"30"};
    request.timeoutSeconds = 1;
    RunResult const result = runProgram(request);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(result.signal, SIGKILL);
}

TEST_F(DriverTest, UnusableTemporaryDirectoryIsAUserError)
{
    // BRIXPPTEMPFILES names a directory that does not exist; the run ends with user status 18 and
    // names the directory it tried.
    setEnvironment("BRIXPPTEMPFILES", "/nonexistent/tmp");
    RunResult const result = run({"brixpp", "a.c"});
    EXPECT_EQ(result.status, 18);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "Error finding temporary directory:\n\tTried directory from environment "
              "variable BRIXPPTEMPFILES: /nonexistent/tmp\n\n");
}

}  // namespace
