#include "M_Diagnostic.h"
#include "M_InputFerrin.h"
#include "M_Output.h"
#include "QuorvexChild.h"
#include "reports/standard/Setup.h"
#include "support/DamagedFile.h"
#include "support/FullFileSystem.h"
#include "support/Numbered.h"
#include "support/QuorvexRun.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// The run's own outputs, the diagnostic and metric files of the cross-module base name: what a
// run does when they cannot be written, when an earlier run left them cut short, and when their
// names stand for something other than a regular file.

namespace {

// A run over a file that a disk damaged is this test executable run as its own child, which has
// the reads of the file fail as the environment says.
char const childVariable[] = "XAN_CROSS_MODULE_OUTPUTS_TEST_CHILD";

int const savedStdout = silenceStdoutInChild(childVariable);

// An id and a header word.
constexpr std::size_t headerSize = 8;

class CrossModuleOutputsRun : public xantest::QuorvexFixture {
protected:
    CrossModuleOutputsRun()
    {
        installProduct("brixpp",
                       "#define grpA 3 Group A\n100 grpA message one\n200 grpA message two\n");
        xantest::writeFile(m_bin.file("brixppmet.txt"), "");
        prepareWork();
    }

    // A source without result files (a run reports it with 1540) in a fresh working directory.
    void prepareWork()
    {
        freshWork();
        xantest::writeFile(work("a.c"), "int a;\n");
    }

    // Only the Compliance report: the violations table is all that the cases read.
    RunResult run(std::vector<std::string> words) const
    {
        words.insert(words.begin() + 1, {"-po", "wend::report_type=Compliance Report"});
        return runQuorvex(words);
    }

    std::string realWork() const { return std::filesystem::canonical(m_work->path()).string(); }

    // The run with LANG=language, in a child whose reads of the file fail from the offset on,
    // once readFirst bytes have been read from it.
    RunResult runWithDamagedFile(std::string const& language, std::vector<std::string> words,
                                 std::string const& damaged, long long from,
                                 std::string const& temporaries = "", long long readFirst = 0) const
    {
        words.insert(words.begin() + 1, {"-po", "wend::report_type=Compliance Report"});
        RunRequest child = request(words);
        if (!temporaries.empty())
            child.environment.push_back("BRIXPPTEMPFILES=" + temporaries);
        std::replace(child.environment.begin(), child.environment.end(), std::string("LANG=C"),
                     "LANG=" + language);
        child.environment.push_back(std::string(childVariable) + "=1");
        child.environment.push_back(xantest::damagedFileEntry(damaged, from, readFirst));
        child.program = currentExecutable();
        child.arguments = {"--gtest_filter=CrossModuleOutputsChild.DISABLED_Run",
                           "--gtest_also_run_disabled_tests", "--"};
        child.arguments.insert(child.arguments.end(), words.begin(), words.end());
        return runProgram(child);
    }

    // The current format with a session start and diagnostics of these numbers, as the analyser
    // writes it.
    std::string diagnosticFile(std::vector<int> const& numbers) const
    {
        xantest::ResultWriting const writing(m_bin.path());
        std::string const path = m_home.file("made.err");
        std::string const source = realWork() + "/a.c";
        M_Output::open_errfile_ferrin2(KX_String(path));
        for (int number : numbers)
            M_Output::error(
                U_BPtr<M_Diagnostic>(new M_Diagnostic(number, xantest::locationAt(source, 2))));
        M_Output::close();
        return xantest::readFile(path);
    }

    // The message numbers of the diagnostic file in order; fails when it cannot be read whole.
    std::vector<int> numbersIn(std::string const& path) const
    {
        xantest::ResultWriting const writing(m_bin.path());
        U_BPtr<M_InputFerrin> const input = M_InputFerrin::open(KX_String(path));
        EXPECT_TRUE(input.isSet()) << path << " cannot be read";
        std::vector<int> numbers;
        if (!input.isSet())
            return numbers;
        for (auto at = input->getDiagBegin(); at != input->getDiagEnd(); ++at)
            numbers.push_back((*at)->m_msgNumber);
        return numbers;
    }
};

std::string cutMessage(std::string const& path, std::size_t removed)
{
    return "Removed " + std::to_string(removed) +
           " bytes of an incomplete record from the end of '" + path + "'; they are kept in '" +
           path + ".torn'.\n";
}

std::string waitMessage(std::string const& path)
{
    return "Waiting for another run to finish with '" + path + "'.\n";
}

// How many processes wait for the advisory lock of the file with this inode, as the kernel lists
// the locks; 0 too when it does not list them.
int waitersForLockOf(ino_t inode)
{
    std::ifstream locks("/proc/locks");
    std::string const device = ":" + std::to_string(inode) + " ";
    std::string line;
    int waiters = 0;
    while (std::getline(locks, line))
        if (line.find("-> FLOCK") != std::string::npos && line.find(device) != std::string::npos)
            ++waiters;
    return waiters;
}

bool someoneWaitsForLockOf(ino_t inode)
{
    return waitersForLockOf(inode) > 0;
}

}  // namespace

// A run killed while appending leaves a record cut short; the next run cuts it off, says so once,
// and reads, reports and keeps every whole record before it. The appending itself is tried at
// every byte of such a file with the writers alone; the runs here cut into each record once.
TEST_F(CrossModuleOutputsRun, CutsATornDiagnosticFileBackToItsLastWholeRecord)
{
    // Where each record ends: the header, the session start, then one diagnostic each.
    std::vector<std::string> const files = {diagnosticFile({}), diagnosticFile({100}),
                                            diagnosticFile({100, 200})};
    std::string const whole = files.back();
    std::vector<std::size_t> const ends = {headerSize, files[0].size(), files[1].size(),
                                           files[2].size()};
    std::size_t const cuts[] = {0, 1, ends[0] + 1, ends[1] + 1, ends[2] + 1, whole.size() - 1};
    for (std::size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        xantest::writeFile(work("proj.err"), whole.substr(0, cut));
        std::size_t complete = 0;
        for (std::size_t end : ends)
            complete = end <= cut ? end : complete;
        std::vector<int> kept;
        for (int number : {100, 200})
            if (kept.size() + 2 < ends.size() && ends[kept.size() + 2] <= cut)
                kept.push_back(number);
        std::string const path = realWork() + "/proj.err";

        RunResult const first = run({"brixpp", "-cmaf", "proj", "a.c"});
        ASSERT_TRUE(first.exited);
        EXPECT_EQ(first.status, 0);
        EXPECT_EQ(first.out, "");
        EXPECT_EQ(first.err, cut == complete ? "" : cutMessage(path, cut - complete));
        if (cut != complete) {
            EXPECT_EQ(file("proj.err.torn"), whole.substr(complete, cut - complete));
            std::filesystem::remove(work("proj.err.torn"));
        }
        std::string const violations = file("coding_standard_compliance.tamf.xml");
        for (int number : {100, 200}) {
            bool const reported = std::find(kept.begin(), kept.end(), number) != kept.end();
            std::string const row = "<tamf:cell align='right'>" + std::to_string(number) +
                                    "</tamf:cell>\n<tamf:cell align='left'>message " +
                                    (number == 100 ? "one" : "two") +
                                    "</tamf:cell>\n<tamf:cell align='left'>VIOLATED</tamf:cell>";
            EXPECT_EQ(violations.find(row) != std::string::npos, reported) << number;
        }
        std::vector<int> expected = kept;
        expected.push_back(1540);
        EXPECT_EQ(numbersIn(work("proj.err")), expected);

        RunResult const second = run({"brixpp", "-cmaf", "proj", "a.c"});
        ASSERT_TRUE(second.exited);
        EXPECT_EQ(second.status, 0);
        EXPECT_EQ(second.err, "");
        expected.push_back(1540);
        EXPECT_EQ(numbersIn(work("proj.err")), expected);
    }
}

// One flipped bit in the length of the first text of a diagnostic file makes its record need far
// more than the rest of the file: the data runs out there as in a torn append, but no append is
// that long. The file is damage, not a torn tail: the run names it and the record's offset, ends
// with a failure and keeps every byte.
TEST_F(CrossModuleOutputsRun, KeepsADiagnosticFileWhoseEarlyRecordRunsPastItsEnd)
{
    std::string const whole = diagnosticFile({100, 200});
    std::size_t const text = whole.find(realWork() + "/a.c");
    ASSERT_NE(text, std::string::npos);
    std::string damaged = whole;
    // Bit 20 of the text's length, an int that the writer puts big-endian before it.
    damaged[text - 3] = static_cast<char>(damaged[text - 3] ^ 0x10);
    xantest::writeFile(work("proj.err"), damaged);
    RunResult const result = run({"brixpp", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 18);
    EXPECT_EQ(result.out, "");
    std::size_t const needed = text + 0x100000 + (realWork() + "/a.c").size() - 13;
    EXPECT_EQ(result.err, "Problems reading binary file '" + realWork() +
                              "/proj.err': the record at byte 13 needs " + std::to_string(needed) +
                              " bytes, more than a run appends at once; the file is kept as it "
                              "is.\n");
    EXPECT_EQ(file("proj.err"), damaged);
}

// A flipped bit that makes the first text of a diagnostic file 8 KiB longer passes for a torn
// append: the run cuts everything after the session start, later sessions included, but keeps
// the bytes it cut beside the file, where they are found whole.
TEST_F(CrossModuleOutputsRun, KeepsTheBytesItCutsFromADiagnosticFileWhoseEarlyRecordWasDamaged)
{
    std::string const whole = diagnosticFile({100, 200}) + diagnosticFile({100}).substr(headerSize);
    std::size_t const text = whole.find(realWork() + "/a.c");
    ASSERT_NE(text, std::string::npos);
    std::string damaged = whole;
    // Bit 13 of the text's length.
    damaged[text - 2] = static_cast<char>(damaged[text - 2] ^ 0x20);
    xantest::writeFile(work("proj.err"), damaged);
    RunResult const result = run({"brixpp", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    // The header and the first session start.
    std::size_t const complete = headerSize + 5;
    EXPECT_EQ(result.err, cutMessage(realWork() + "/proj.err", damaged.size() - complete));
    EXPECT_EQ(file("proj.err").substr(0, complete) + file("proj.err.torn"), damaged);
}

// A read of the diagnostic file that fails while the run looks for a torn last record, part way or
// where the file ends, tells nothing of where its records end: the run ends with the cause, in
// every locale, and neither cuts the file nor appends behind a torn record, which no reader would
// get past.
TEST_F(CrossModuleOutputsRun, ATornDiagnosticFileWhoseReadFailsEndsTheRunAndStaysAsItWas)
{
    std::string const whole = diagnosticFile({100, 200});
    std::string const torn = whole.substr(0, whole.size() - 1);
    ASSERT_GT(torn.size(), 100u);
    std::string const path = realWork() + "/proj.err";
    for (long long from : {100LL, static_cast<long long>(torn.size())}) {
        for (char const* language : xantest::readFailureLocales) {
            SCOPED_TRACE(std::string(language) + " from " + std::to_string(from));
            xantest::writeFile(work("proj.err"), torn);
            RunResult const result =
                runWithDamagedFile(language, {"brixpp", "-cmaf", "proj", "a.c"}, path, from);
            xantest::expectRunEndedOnReadFailure(result, path, language);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(file("proj.err"), torn);
            EXPECT_FALSE(std::filesystem::exists(work("proj.err.torn")));
        }
    }
}

// After the reads that look for a torn last record, the run reads its own diagnostic file (the
// cross-module file's, or in a run over one source, the source's) once more for its report. A read
// that fails there, at the format id or part way, ends the run with the cause in every locale, as
// every other read of the file does; taken for a file that cannot be opened, it once passed with
// status 0, the report lacking the file's diagnostics, and a diagnostic naming the file was written
// into the file itself, for every later run to count.
TEST_F(CrossModuleOutputsRun, ItsOwnDiagnosticFileWhoseReadForTheReportFailsEndsTheRunWithTheCause)
{
    std::string const whole = diagnosticFile({100, 200});
    ASSERT_GT(whole.size(), 100u);
    // The format id, then the search for a torn last record.
    long long const readBeforeTheReport = 4 + static_cast<long long>(whole.size());
    struct Case {
        char const* name;
        std::vector<std::string> words;
        char const* file;
    } const cases[] = {
        {"cross-module", {"brixpp", "-cmaf", "proj", "a.c"}, "proj.err"},
        {"one source", {"brixpp", "a.c"}, "a.c.err"},
    };
    for (Case const& c : cases) {
        for (long long read : {0LL, 2LL, 100LL}) {
            for (char const* language : xantest::readFailureLocales) {
                SCOPED_TRACE(std::string(c.name) + ", " + language + ", after " +
                             std::to_string(read));
                prepareWork();
                std::string const path = realWork() + "/" + c.file;
                xantest::writeFile(work("a.c.met"), "");
                xantest::writeFile(work("a.c.err"), "");
                xantest::writeFile(work(c.file), whole);
                RunResult const result =
                    runWithDamagedFile(language, c.words, path, 0, "", readBeforeTheReport + read);
                xantest::expectRunEndedOnReadFailure(result, path, language);
                EXPECT_EQ(result.out, "");
                EXPECT_EQ(numbersIn(work(c.file)), (std::vector<int>{100, 200}));
            }
        }
    }
}

// The format id of the diagnostic file is the first thing the run reads of it: a read that fails
// there ends the run with the cause in every locale, as every read failure of an input does.
TEST_F(CrossModuleOutputsRun, ADiagnosticFileWhoseFormatIdCannotBeReadEndsTheRunWithTheCause)
{
    std::filesystem::create_symlink(xantest::unreadableFile, work("proj.err"));
    for (char const* language : xantest::readFailureLocales) {
        SCOPED_TRACE(language);
        RunResult const result = runQuorvexIn(language, {"brixpp", "-cmaf", "proj", "a.c"});
        xantest::expectRunEndedOnReadFailure(result, realWork() + "/proj.err", language);
        EXPECT_EQ(result.out, "");
    }
}

// A metric file's records are lines, and a last line without its line feed still reads as one
// (the analyser may leave it so): it is ended, and nothing is cut.
TEST_F(CrossModuleOutputsRun, EndsTheLastLineOfAMetricFileThatLacksItsLineFeed)
{
    std::string const lines = "<MSG> t 1\n<MSG> t 2\n";
    for (std::size_t end : {std::size_t(1), std::size_t(10), std::size_t(14), lines.size()}) {
        SCOPED_TRACE("ends at " + std::to_string(end));
        xantest::writeFile(work("proj.met"), lines.substr(0, end));
        RunResult const result = run({"brixpp", "-cmaf", "proj", "a.c"});
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        std::string const ended = lines.substr(0, end) + (lines[end - 1] == '\n' ? "" : "\n");
        EXPECT_EQ(file("proj.met"), ended);
    }
}

// A whole record that the reader refuses (here a record kind of a newer analyser, followed by a
// session of this file's own records again) is no torn append: the run reads the file as
// before, refused with the reader's message, and appends its session behind every byte.
TEST_F(CrossModuleOutputsRun, AppendsToADiagnosticFileTheReaderRefusesWithoutCuttingIt)
{
    std::string const whole = diagnosticFile({100});
    std::string const refused = whole + '\x07' + whole.substr(headerSize);
    xantest::writeFile(work("proj.err"), refused);
    RunResult const result = run({"brixpp", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    std::string const continued = file("proj.err");
    EXPECT_GT(continued.size(), refused.size());
    EXPECT_EQ(continued.substr(0, refused.size()), refused);
}

// Another run still appending holds the file's lock, its last record not yet whole: the run
// waits, says so once, and neither cuts that record nor writes into it.
TEST_F(CrossModuleOutputsRun, WaitsForAnotherRunAppendingToTheSameDiagnosticFile)
{
    if (!std::ifstream("/proc/locks"))
        GTEST_SKIP() << "the kernel does not list its locks";
    std::string const first = diagnosticFile({100});
    std::string const other = diagnosticFile({200, 300}).substr(headerSize);
    std::size_t const written = other.size() - 3;
    xantest::writeFile(work("proj.err"), first + other.substr(0, written));
    int const appending = ::open(work("proj.err").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(appending, 0);
    ASSERT_EQ(::flock(appending, LOCK_EX), 0);
    struct stat status {};
    ASSERT_EQ(::fstat(appending, &status), 0);

    std::atomic<bool> ended = false;
    RunResult result;
    std::thread waiting([&] {
        result = run({"brixpp", "-cmaf", "proj", "a.c"});
        ended = true;
    });
    while (!ended && !someoneWaitsForLockOf(status.st_ino))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string const rest = other.substr(written);
    EXPECT_EQ(::write(appending, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    ::close(appending);
    waiting.join();

    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, waitMessage(realWork() + "/proj.err"));
    EXPECT_EQ(numbersIn(work("proj.err")), (std::vector<int>{100, 200, 300, 1540}));
}

// Two runs that write different formats wait together for a new diagnostic file, which another
// run holds before it has written anything: the format is told under the lock, so the run that
// comes second appends in the format of the first, and the file reads whole.
TEST_F(CrossModuleOutputsRun, TwoRunsOfDifferentFormatsOnANewFileAppendInTheFirstOnesFormat)
{
    if (!std::ifstream("/proc/locks"))
        GTEST_SKIP() << "the kernel does not list its locks";
    xantest::writeFile(work("proj.err"), "");
    int const holding = ::open(work("proj.err").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(holding, 0);
    ASSERT_EQ(::flock(holding, LOCK_EX), 0);
    struct stat status {};
    ASSERT_EQ(::fstat(holding, &status), 0);

    std::vector<std::string> const formats[] = {{}, {"-debug", "brixoutput"}};
    RunResult results[2];
    std::atomic<int> ended = 0;
    std::vector<std::thread> runs;
    for (int i = 0; i < 2; ++i) {
        runs.emplace_back([&, i] {
            std::vector<std::string> words = {"brixpp", "-cmaf", "proj", "a.c"};
            words.insert(words.begin() + 1, formats[i].begin(), formats[i].end());
            results[i] = run(words);
            ++ended;
        });
    }
    while (ended == 0 && waitersForLockOf(status.st_ino) < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::close(holding);
    for (std::thread& waiting : runs)
        waiting.join();

    for (RunResult const& result : results) {
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, waitMessage(realWork() + "/proj.err"));
    }
    EXPECT_EQ(numbersIn(work("proj.err")), (std::vector<int>{1540, 1540}));
}

// Parallel build jobs that share a cross-module base name: each run's session reaches the file
// whole, and each run reads the file whole.
TEST_F(CrossModuleOutputsRun, TwoRunsStartedTogetherBothAppendWholeSessions)
{
    std::vector<std::string> words = {"brixpp", "-cmaf", "proj"};
    constexpr int sources = 400;
    for (int i = 0; i < sources; ++i)
        words.push_back(xantest::numbered("s", i) + ".c");
    RunResult results[2];
    std::thread second([&] { results[1] = run(words); });
    results[0] = run(words);
    second.join();
    for (RunResult const& result : results) {
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        if (!result.err.empty()) {
            EXPECT_EQ(result.err, waitMessage(realWork() + "/proj.err"));
        }
    }
    EXPECT_EQ(numbersIn(work("proj.err")), std::vector<int>(2 * sources, 1540));
}

// Killed at some point of a run over many sources without results, whose 1540 diagnostics go
// to the cross-module file: whatever the kill left, the next run reads the file and ends well.
TEST_F(CrossModuleOutputsRun, ARunKilledWhileAppendingSpoilsNoLaterRun)
{
    std::string const whole = diagnosticFile({100});
    // A torn file, so that the first run says something on standard error before it appends.
    xantest::writeFile(work("proj.err"), whole.substr(0, whole.size() - 1));
    std::vector<std::string> words = {"brixpp", "-cmaf", "proj"};
    for (int i = 0; i < 3000; ++i)
        words.push_back(xantest::numbered("s", i) + ".c");
    RunRequest killed = request(words);
    killed.signalOnFirstError = SIGKILL;
    runProgram(killed);

    RunResult const second = run({"brixpp", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(second.exited);
    EXPECT_EQ(second.status, 0) << second.err;
    std::vector<int> const numbers = numbersIn(work("proj.err"));
    ASSERT_GE(numbers.size(), 1u);
    EXPECT_EQ(numbers.back(), 1540);
}

// A diagnostic file on a full disk: the run's sections are written, but the run must not end as
// if its diagnostics had been kept, nor abort.
TEST_F(CrossModuleOutputsRun, ADiagnosticFileThatCannotBeWrittenEndsWithStatusEighteen)
{
    xantest::FullFileSystem const full;
    if (!full.unavailable().empty())
        GTEST_SKIP() << full.unavailable();
    struct Case {
        char const* name;
        std::vector<std::string> words;
        char const* errFile;
    } const cases[] = {
        {"single file", {"brixpp", "a.c"}, "a.c.err"},
        {"multi-file", {"brixpp", "-cmaf", "proj", "a.c"}, "proj.err"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        prepareWork();
        std::string const target = full.file(std::string(c.name[0] == 's' ? "s" : "m") + ".err");
        xantest::writeFile(target, "");
        ASSERT_EQ(::symlink(target.c_str(), work(c.errFile).c_str()), 0);
        RunResult const result = run(c.words);
        ASSERT_TRUE(result.exited) << result.signal;
        EXPECT_EQ(result.status, 18);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "Problems writing binary file '" + realWork() + "/" + c.errFile +
                                  "' (" + xantest::causeText(ENOSPC, "C") + ").\n");
    }
}

// A file-size limit just above the diagnostic file stops the run's session part of the way: the
// run ends as for any write that fails, and takes back what it wrote, so that the next run finds
// the file as it was and no torn record in it.
TEST_F(CrossModuleOutputsRun, AnAppendPastTheFileSizeLimitLeavesTheDiagnosticFileAsItWas)
{
    std::string const before =
        diagnosticFile({100, 200}) + diagnosticFile({100}).substr(headerSize);
    xantest::writeFile(work("proj.err"), before);
    RunRequest limited =
        request({"brixpp", "-po", "wend::report_type=Compliance Report", "-cmaf", "proj", "a.c"});
    limited.fileSizeLimit = before.size() + 2;
    RunResult const result = runProgram(limited);
    ASSERT_TRUE(result.exited) << result.signal;
    EXPECT_EQ(result.status, 18);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Problems writing binary file '" + realWork() + "/proj.err' (" +
                              xantest::causeText(EFBIG, "C") + ").\n");
    EXPECT_EQ(file("proj.err"), before);

    RunResult const next = run({"brixpp", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(next.exited);
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.err, "");
    EXPECT_EQ(numbersIn(work("proj.err")), (std::vector<int>{100, 200, 100, 1540}));
}

// The run reads its own metric file back through the descriptor it appends by; in a Japanese
// locale that reading goes through a translated copy, whose failure once passed for a missing
// file: the run ended with 0 and its reports without the records of the file.
TEST_F(CrossModuleOutputsRun, ItsOwnMetricFileThatFailsPartWayEndsTheRunWithTheCauseInEveryLocale)
{
    std::filesystem::create_symlink(xantest::unreadableFile, work("proj.met"));
    for (char const* language : xantest::readFailureLocales) {
        SCOPED_TRACE(language);
        RunResult const result = runQuorvexIn(language, {"brixpp", "-cmaf", "proj", "a.c"});
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 10);
        EXPECT_TRUE(xantest::toldReadFailure(result.err, realWork() + "/proj.met", language));
    }
}

// In a locale whose text goes through a translated copy the run's own metric text waits in a
// temporary file until the end, when it is read back. On a disk that fails every read of the
// temporary files, the reading of the metric file through its copy ends the run; the metric text
// that cannot be read back is told first, as the read failure it is, with the temporary's name and
// the cause, not as a metric file that cannot be written, and the metric file keeps what it held.
TEST_F(CrossModuleOutputsRun, ItsOwnMetricTextThatCannotBeReadBackIsToldAsARead)
{
    xantest::TempDir const temporaries;
    xantest::writeFile(work("proj.met"), "<MSG> t 1\n");
    char const language[] = "ja_JP.PCK";
    RunResult const result = runWithDamagedFile(language, {"brixpp", "-cmaf", "proj", "a.c"},
                                                temporaries.path(), 0, temporaries.path());
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 10);
    EXPECT_EQ(result.err, xantest::readFailureText(temporaries.path(), language) + "\n" +
                              xantest::readFailureText(realWork() + "/proj.met", language) + "\n");
    EXPECT_EQ(file("proj.met"), "<MSG> t 1\n");
}

// A source's diagnostic file that fails part way is taken for one that cannot be opened: the run
// says so in its own diagnostic file (1540, naming the file) and goes on.
TEST_F(CrossModuleOutputsRun, ASourcesDiagnosticFileThatFailsPartWayIsToldAsOneThatCannotBeOpened)
{
    xantest::writeFile(work("a.c.met"), "");
    std::filesystem::create_symlink(xantest::unreadableFile, work("a.c.err"));
    RunResult const result = run({"brixpp", "-cmaf", "proj", "a.c"});
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(numbersIn(work("proj.err")), std::vector<int>{1540});
}

// A pipe would hold the run for good, a directory or a link to nowhere cannot take records: each
// is refused with the writer's message, as the readers refuse them.
TEST_F(CrossModuleOutputsRun, ACrossModuleFileThatIsNoRegularFileIsRefused)
{
    enum Kind { Fifo, Directory, DanglingLink };
    struct Case {
        char const* name;
        Kind kind;
        char const* file;
        int cause;
    } const cases[] = {
        {"fifo .err", Fifo, "proj.err", EINVAL},
        {"directory .err", Directory, "proj.err", EISDIR},
        {"link .err", DanglingLink, "proj.err", ENOENT},
        {"fifo .met", Fifo, "proj.met", 0},
        {"directory .met", Directory, "proj.met", 0},
        {"link .met", DanglingLink, "proj.met", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        prepareWork();
        std::string const path = work(c.file);
        if (c.kind == Fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else if (c.kind == Directory)
            ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        else
            ASSERT_EQ(::symlink(work("nowhere").c_str(), path.c_str()), 0);
        RunRequest refused = request({"brixpp", "-cmaf", "proj", "a.c"});
        refused.timeoutSeconds = 60;
        RunResult const result = runProgram(refused);
        ASSERT_TRUE(result.exited) << result.signal;
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.status, 18);
        EXPECT_EQ(result.out, "");
        std::string const real = realWork();
        std::string const expected = std::string(c.file) == "proj.err"
                                         ? "Cannot write error file '" + real + "/proj.err' (" +
                                               xantest::causeText(c.cause, "C") + ").\n"
                                         : "Cannot write metric file for '" + real +
                                               "/proj' in output directory '" + real + "'.\n";
        EXPECT_EQ(result.err, expected);
        EXPECT_FALSE(std::filesystem::exists(work("nowhere")));
    }
}

// quorvex's application, in a child whose reads of a file fail as the environment says.
TEST(CrossModuleOutputsChild, DISABLED_Run)
{
    if (savedStdout < 0)
        GTEST_SKIP() << "runs only as a child of the cross-module outputs tests";
    xantest::damageAsTheEnvironmentSays();
    runQuorvexChild(savedStdout, setup_checks);
}
