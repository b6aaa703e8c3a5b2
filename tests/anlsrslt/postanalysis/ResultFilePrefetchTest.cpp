// Worker threads read result files ahead of the main thread: each pair comes back in work-list
// order with the file's bytes and the names the driver worked out for its readers, whatever the
// number of workers, even when no worker or only some could be started; a file that is not a
// plain readable file, is one of the run's own or is large is left to its reader. The files are
// read into a bounded pool of buffers that come back when a pair is dropped, however it is.

#include "postanalysis/ResultFilePrefetch.h"
#include "support/FirstCpuOnly.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts of every shape a result file comes in.
std::string const metricTexts[] = {
    "",
    "<a>1\n<b>2\n",
    "<a>1\r\n<b>2\r\n",
    "<a>no line feed at the end",
    std::string("<a>\r\r\n\r\n<b>\0inner nul\n", 22),
};

class ResultFiles : public testing::Test {
protected:
    std::string metrics(std::size_t index) const { return m_dir.file(source(index) + ".met"); }
    std::string diagnostics(std::size_t index) const { return m_dir.file(source(index) + ".err"); }
    // Built by appending: GCC 12 at -O2 and above takes a text put in front of a number's
    // string for an overflowing copy (-Wstringop-overflow), which -Werror makes fatal.
    static std::string source(std::size_t index)
    {
        std::string name = "s";
        name += std::to_string(index);
        return name;
    }
    ResultFilePrefetch::Paths named(std::size_t index) const
    {
        KX_String const metricFile{U_String(metrics(index))};
        return ResultFilePrefetch::Paths{
            metrics(index), diagnostics(index),
            ResultFilePaths{metricFile, metricFile, KX_String(U_String(diagnostics(index)))}};
    }

    xantest::TempDir m_dir;
};

class ResultFilePrefetchTest : public ResultFiles, public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override { ResultFilePrefetch::setWorkerCount(GetParam()); }
    void TearDown() override { ResultFilePrefetch::setWorkerCount(0); }
};

TEST_P(ResultFilePrefetchTest, GivesEachPairsBytesInOrder)
{
    std::size_t const count = 60;
    for (std::size_t i = 0; i < count; ++i) {
        std::string const& text = metricTexts[i % std::size(metricTexts)];
        xantest::writeFile(metrics(i), text + std::to_string(i));
        xantest::writeFile(diagnostics(i), std::string(i * 100, static_cast<char>(i)));
    }
    ResultFilePrefetch prefetch(count, [&](std::size_t index) { return named(index); }, {});
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        PrefetchedPair const pair = prefetch.take(i);
        ASSERT_TRUE(pair.metrics);
        ASSERT_TRUE(pair.diagnostics);
        EXPECT_EQ(pair.metrics->path, metrics(i));
        EXPECT_EQ(std::string(pair.metrics->content()), xantest::readFile(metrics(i)));
        EXPECT_EQ(pair.diagnostics->path, diagnostics(i));
        EXPECT_EQ(std::string(pair.diagnostics->content()), xantest::readFile(diagnostics(i)));
        ASSERT_TRUE(pair.names);
        EXPECT_EQ(pair.names->metrics.get(eceEUC), metrics(i));
        EXPECT_EQ(pair.names->diagnostics.get(eceEUC), diagnostics(i));
    }
}

// A file up to a few megabytes is read ahead; a larger one, however sparse, is left to its
// reader, which streams it.
TEST_P(ResultFilePrefetchTest, LeavesLargeFilesToTheirReaders)
{
    std::size_t const limit = std::size_t(4) << 20;
    std::size_t const sizes[] = {limit, limit + 1, std::size_t(120) << 20, 10, limit - 1};
    std::size_t const count = std::size(sizes);
    for (std::size_t i = 0; i < count; ++i) {
        xantest::writeFile(metrics(i), "<a>1\n");
        ASSERT_EQ(truncate(metrics(i).c_str(), static_cast<off_t>(sizes[i])), 0);
    }
    ResultFilePrefetch prefetch(count,
                                [&](std::size_t index) {
                                    return ResultFilePrefetch::Paths{metrics(index), "", {}};
                                },
                                {});
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(sizes[i]);
        PrefetchedPair const pair = prefetch.take(i);
        ASSERT_EQ(pair.metrics.has_value(), sizes[i] <= limit);
        if (pair.metrics) {
            EXPECT_EQ(pair.metrics->bytes.size(), sizes[i]);
        }
    }
}

TEST_P(ResultFilePrefetchTest, LeavesUnusualAndOwnFilesToTheirReaders)
{
    xantest::writeFile(m_dir.file("plain.met"), "<a>1\n");
    xantest::writeFile(m_dir.file("own.err"), "own");
    ASSERT_EQ(link(m_dir.file("own.err").c_str(), m_dir.file("linked.err").c_str()), 0);
    std::filesystem::create_directories(m_dir.file("directory.err"));
    ASSERT_EQ(mkfifo(m_dir.file("pipe.err").c_str(), 0600), 0);
    std::vector<ResultFilePrefetch::Paths> const paths = {
        {m_dir.file("plain.met"), m_dir.file("missing.err"), {}},
        {"", m_dir.file("directory.err"), {}},
        {m_dir.file("plain.met"), m_dir.file("pipe.err"), {}},
        {m_dir.file("plain.met"), m_dir.file("linked.err"), {}},
        {"", "", {}},
    };
    ResultFilePrefetch prefetch(paths.size(), [&](std::size_t index) { return paths[index]; },
                                {m_dir.file("own.err")});
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        PrefetchedPair const pair = prefetch.take(i);
        EXPECT_EQ(pair.metrics.has_value(), !paths[i].metrics.empty());
        EXPECT_FALSE(pair.diagnostics);
    }
}

TEST_P(ResultFilePrefetchTest, PairsPassedOverAreDropped)
{
    std::size_t const count = 30;
    for (std::size_t i = 0; i < count; ++i)
        xantest::writeFile(metrics(i), "<a>" + std::to_string(i) + "\n");
    ResultFilePrefetch prefetch(count,
                                [&](std::size_t index) {
                                    return ResultFilePrefetch::Paths{metrics(index), "", {}};
                                },
                                {});
    for (std::size_t i = 0; i < count; i += 7) {
        PrefetchedPair const pair = prefetch.take(i);
        ASSERT_TRUE(pair.metrics);
        EXPECT_EQ(std::string(pair.metrics->content()), xantest::readFile(metrics(i)));
    }
    EXPECT_FALSE(prefetch.take(count).metrics);
}

// A pair dropped as its reader fails gives its buffers back as one parsed does: pair after pair
// is read ahead, into the same few buffers.
TEST_P(ResultFilePrefetchTest, ReadsPairAfterPairIntoBuffersThatComeBack)
{
    std::size_t const count = 400;
    for (std::size_t i = 0; i < count; ++i) {
        xantest::writeFile(metrics(i), "<a>" + std::to_string(i) + "\n");
        xantest::writeFile(diagnostics(i), std::string(i % 7 * 1000, 'e'));
    }
    ResultFilePrefetch prefetch(count, [&](std::size_t index) { return named(index); }, {});
    std::set<char const*> buffers;
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        try {
            PrefetchedPair const pair = prefetch.take(i);
            ASSERT_TRUE(pair.metrics);
            ASSERT_TRUE(pair.diagnostics);
            EXPECT_EQ(std::string(pair.metrics->content()), xantest::readFile(metrics(i)));
            EXPECT_EQ(std::string(pair.diagnostics->content()), xantest::readFile(diagnostics(i)));
            buffers.insert(pair.metrics->content().data());
            buffers.insert(pair.diagnostics->content().data());
            if (i % 3 == 0)
                throw std::runtime_error("unreadable");
        } catch (std::runtime_error const&) {
        }
    }
    EXPECT_LT(buffers.size(), count);
}

// A caller that keeps the pairs it took holds the buffers: the pairs after them are read at their
// turn, and read ahead again once the pairs kept are dropped.
TEST_P(ResultFilePrefetchTest, ReadsAheadNoMoreThanItsBuffersHold)
{
    std::size_t const kept = 300;
    std::size_t const count = 600;
    for (std::size_t i = 0; i < count; ++i)
        xantest::writeFile(metrics(i), "<a>" + std::to_string(i) + "\n");
    ResultFilePrefetch prefetch(count,
                                [&](std::size_t index) {
                                    return ResultFilePrefetch::Paths{metrics(index), "", {}};
                                },
                                {});
    std::vector<PrefetchedPair> pairs;
    std::size_t readAhead = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        pairs.push_back(prefetch.take(i));
        readAhead += pairs.back().metrics.has_value();
    }
    EXPECT_GT(readAhead, 0u);
    EXPECT_LT(readAhead, kept);
    pairs.clear();
    // The pairs up to a window and a half ahead were asked for while the buffers were held.
    for (std::size_t i = kept; i < count; ++i) {
        SCOPED_TRACE(i);
        PrefetchedPair const pair = prefetch.take(i);
        if (i >= 2 * kept - kept / 3) {
            ASSERT_TRUE(pair.metrics);
            EXPECT_EQ(std::string(pair.metrics->content()), xantest::readFile(metrics(i)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, ResultFilePrefetchTest, testing::Values(1u, 8u),
                         [](testing::TestParamInfo<unsigned> const& info) {
                             return std::to_string(info.param) + "Workers";
                         });

// Starts threads until the call given, which fails as the system does when a process may have no
// more of them.
class FailingStarter {
public:
    explicit FailingStarter(unsigned failAt)
    {
        calls() = 0;
        failingCall() = failAt;
        ResultFilePrefetch::setThreadStarter(start);
    }
    ~FailingStarter() { ResultFilePrefetch::setThreadStarter(nullptr); }
    FailingStarter(FailingStarter const&) = delete;
    FailingStarter& operator=(FailingStarter const&) = delete;

    static unsigned& calls()
    {
        static unsigned count = 0;
        return count;
    }

private:
    static unsigned& failingCall()
    {
        static unsigned call = 0;
        return call;
    }
    static int start(pthread_t* thread, pthread_attr_t const* attributes, void* (*routine)(void*),
                     void* argument)
    {
        if (calls()++ == failingCall())
            return EAGAIN;
        return pthread_create(thread, attributes, routine, argument);
    }
};

class ResultFilePrefetchStartTest : public ResultFiles,
                                    public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override { ResultFilePrefetch::setWorkerCount(4); }
    void TearDown() override { ResultFilePrefetch::setWorkerCount(0); }
};

// A worker that cannot be started ends nothing: the workers started before it read ahead, and
// with none every pair is left to be read at its turn.
TEST_P(ResultFilePrefetchStartTest, GoesOnWithTheWorkersThatCouldBeStarted)
{
    unsigned const failAt = GetParam();
    std::size_t const count = 40;
    for (std::size_t i = 0; i < count; ++i) {
        xantest::writeFile(metrics(i), "<a>" + std::to_string(i) + "\n");
        xantest::writeFile(diagnostics(i), std::to_string(i));
    }
    FailingStarter const starter(failAt);
    {
        ResultFilePrefetch prefetch(count, [&](std::size_t index) { return named(index); }, {});
        EXPECT_EQ(FailingStarter::calls(), failAt + 1);
        for (std::size_t i = 0; i < count; ++i) {
            SCOPED_TRACE(i);
            PrefetchedPair const pair = prefetch.take(i);
            ASSERT_EQ(pair.metrics.has_value(), failAt > 0);
            ASSERT_EQ(pair.diagnostics.has_value(), failAt > 0);
            if (failAt > 0) {
                EXPECT_EQ(std::string(pair.metrics->content()), xantest::readFile(metrics(i)));
                EXPECT_EQ(std::string(pair.diagnostics->content()),
                          xantest::readFile(diagnostics(i)));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FailingAt, ResultFilePrefetchStartTest, testing::Values(0u, 2u),
                         [](testing::TestParamInfo<unsigned> const& info) {
                             return "Call" + std::to_string(info.param);
                         });

// The workers follow the CPUs the process may use (taskset, a container's cpuset), not the
// machine's cores, and stay few on a large machine.
TEST(ResultFilePrefetchWorkers, FollowTheCpusTheProcessMayUse)
{
    unsigned onOne = 0;
    {
        xantest::FirstCpuOnly const pinned;
        onOne = ResultFilePrefetch::workerCount();
    }
    EXPECT_EQ(onOne, 1u);
    EXPECT_GE(ResultFilePrefetch::workerCount(), 1u);
    EXPECT_LE(ResultFilePrefetch::workerCount(), 4u);
}

// The process's address space in bytes, as the system counts it against RLIMIT_AS.
std::size_t addressSpace()
{
    std::string const status = xantest::readFile("/proc/self/status");
    std::size_t const at = status.find("VmSize:");
    return at == std::string::npos ? 0 : std::stoul(status.substr(at + 7)) << 10;
}

// The address space a thread's stack takes by default.
std::size_t threadStack()
{
    pthread_attr_t attributes;
    std::size_t size = std::size_t(8) << 20;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    return size;
}

// Allows the process the first count of the CPUs it may use, or all of them where it has fewer.
void allowCpus(unsigned count)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0; cpu < CPU_SETSIZE && count > 0; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            --count;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof chosen, &chosen), 0);
}

// The child of the test below: allowed the CPUs, limited, reading the pairs ahead; exits with 0
// when every pair came with its bytes and the room was left.
[[noreturn]] void readAheadUnderLimit(unsigned cpus, ResultFilePrefetch::PathSource const& paths,
                                      std::vector<std::pair<std::string, std::string>> const& texts)
{
    std::size_t const mib = std::size_t(1) << 20;
    std::size_t const room = 16 * mib;
    allowCpus(cpus);
    std::size_t const workers = ResultFilePrefetch::workerCount();
    rlim_t const bytes =
        addressSpace() + 16 * mib + 8 * mib + workers * (threadStack() + mib) + room;
    rlimit const limit = {bytes, bytes};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        _exit(2);
    bool all = true;
    {
        ResultFilePrefetch prefetch(texts.size(), paths, {});
        for (std::size_t i = 0; i < texts.size(); ++i) {
            PrefetchedPair const pair = prefetch.take(i);
            if (!pair.metrics || !pair.diagnostics || pair.metrics->content() != texts[i].first ||
                pair.diagnostics->content() != texts[i].second) {
                std::fprintf(stderr, "pair %zu not read ahead\n", i);
                all = false;
            }
        }
    }
    void* const left = std::malloc(room / 2);
    if (left == nullptr)
        std::fputs("no room left after the read-ahead\n", stderr);
    _exit(all && left != nullptr ? 0 : 1);
}

class ResultFilePrefetchAddressSpaceTest : public ResultFiles,
                                           public testing::WithParamInterface<unsigned> {};

// Under an address-space limit (`ulimit -v`) of what the process holds plus the read-ahead's
// bound (16 MiB of pages, and two files of 4 MiB for the pair the main thread waits for), the
// workers' stacks and a little room: every pair of a set whose files all fit in the bound is read
// ahead with any number of allowed CPUs, and the room is still there once the read-ahead has
// ended. The workers' heaps and buffers reserved for the largest file each once took hundreds of
// megabytes.
TEST_P(ResultFilePrefetchAddressSpaceTest, ReadsAheadWithinTheAddressSpaceItsBoundNeeds)
{
    std::size_t const count = 40;
    // Made before the limit: the child compares without allocating.
    std::vector<std::pair<std::string, std::string>> texts;
    for (std::size_t i = 0; i < count; ++i) {
        texts.emplace_back(std::string(300 * 1024 + i, static_cast<char>('a' + i % 26)),
                           std::string(i * 1000, static_cast<char>(i)));
        xantest::writeFile(metrics(i), texts.back().first);
        xantest::writeFile(diagnostics(i), texts.back().second);
    }
    EXPECT_EXIT(readAheadUnderLimit(
                    GetParam(), [&](std::size_t index) { return named(index); }, texts),
                testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(AllowedCpus, ResultFilePrefetchAddressSpaceTest,
                         testing::Values(1u, 2u, 8u),
                         [](testing::TestParamInfo<unsigned> const& info) {
                             return std::to_string(info.param) + "Cpus";
                         });

std::atomic<pid_t> handledOn{0};

void recordThread(int)
{
    handledOn = gettid();
}

// A signal sent to the process while the workers run is handled on the main thread: the workers
// never take it, even while the main thread blocks it for a moment, and it waits for the main
// thread instead.
TEST_F(ResultFiles, TheWorkersLeaveSignalsSentToTheProcessToTheMainThread)
{
    ResultFilePrefetch::setWorkerCount(4);
    ResultFilePrefetch prefetch(8, [&](std::size_t index) { return named(index); }, {});
    ResultFilePrefetch::setWorkerCount(0);
    for (int signal : {SIGUSR1, SIGHUP, SIGINT, SIGQUIT, SIGTERM}) {
        SCOPED_TRACE(signal);
        struct sigaction handler = {};
        handler.sa_handler = recordThread;
        struct sigaction saved;
        ASSERT_EQ(sigaction(signal, &handler, &saved), 0);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, signal);
        handledOn = 0;
        ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &one, nullptr), 0);
        ASSERT_EQ(kill(getpid(), signal), 0);
        // Time for a worker that would take it to run its handler.
        for (int wait = 0; wait < 50 && handledOn == 0; ++wait)
            usleep(1000);
        EXPECT_EQ(handledOn, 0);
        ASSERT_EQ(pthread_sigmask(SIG_UNBLOCK, &one, nullptr), 0);
        EXPECT_EQ(handledOn, gettid());
        ASSERT_EQ(sigaction(signal, &saved, nullptr), 0);
    }
}

// A buffer is given once until it comes back, and then again with the pages it had, its bytes
// still in them: nothing is allocated or zeroed again for it. Every buffer comes back, however
// it is dropped.
TEST(ReadBufferPool, GivesEachBufferOnceUntilItComesBack)
{
    std::size_t const count = 3;
    ReadBufferPool pool(count, std::size_t(64) << 10, std::size_t(1) << 20);
    std::vector<ReadBuffer> taken;
    for (std::size_t i = 0; i < count; ++i) {
        taken.push_back(pool.take(1000, false));
        ASSERT_TRUE(taken.back());
        EXPECT_EQ(taken.back().size(), 1000u);
        std::memset(taken.back().data(), 'a' + static_cast<int>(i), 1000);
    }
    EXPECT_FALSE(pool.take(10, true));
    char* const second = taken[1].data();
    taken[1].reset();
    EXPECT_FALSE(taken[1]);
    ReadBuffer again = pool.take(1000, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.data(), second);
    EXPECT_EQ(again.content(), std::string(1000, 'b'));
    ReadBuffer moved = std::move(again);
    EXPECT_FALSE(again);
    EXPECT_EQ(moved.data(), second);
    EXPECT_FALSE(pool.take(10, false));
    moved = ReadBuffer();
    taken.clear();
    for (std::size_t i = 0; i < count; ++i)
        taken.push_back(pool.take(std::size_t(64) << 10, false));
    for (ReadBuffer const& buffer : taken)
        EXPECT_TRUE(buffer);
}

// The pages the buffers were filled in stay within the pool's bound: a buffer that would take
// the pool past it is refused unless the caller must have it, and the pages of free buffers are
// given back first. A file larger than a buffer gets none.
TEST(ReadBufferPool, KeepsTheFilledPagesWithinItsBound)
{
    std::size_t const kib = 1024;
    ReadBufferPool pool(3, 64 * kib, 64 * kib);
    EXPECT_FALSE(pool.take(64 * kib + 1, true));
    {
        ReadBuffer const first = pool.take(32 * kib, false);
        ReadBuffer const second = pool.take(32 * kib, false);
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        EXPECT_FALSE(pool.take(4 * kib, false));
        EXPECT_TRUE(pool.take(4 * kib, true));
        {
            ReadBuffer const small = pool.take(4 * kib, false);
            EXPECT_TRUE(small);
        }
    }
    // All three are free, with 68 KiB of pages between them: the other two give theirs back.
    ReadBuffer const whole = pool.take(64 * kib, false);
    ASSERT_TRUE(whole);
    std::memset(whole.data(), 'w', 64 * kib);
    EXPECT_FALSE(pool.take(1, false));
    EXPECT_TRUE(pool.take(0, false));
}

}  // namespace
