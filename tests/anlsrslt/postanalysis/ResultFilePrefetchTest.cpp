// Worker threads read result files ahead of the main thread: each pair comes back in work-list
// order with the file's bytes and the names the driver worked out for its readers, whatever the
// number of workers, even when no worker or only some could be started; a file that is not a
// plain readable file, is one of the run's own or is large is left to its reader.

#include "postanalysis/ResultFilePrefetch.h"
#include "support/FirstCpuOnly.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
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
        prefetch.giveBack(PrefetchedPair(pair));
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
    static std::thread start(std::function<void()> work)
    {
        if (calls()++ == failingCall())
            throw std::system_error(EAGAIN, std::generic_category(), "thread");
        return std::thread(std::move(work));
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
            prefetch.giveBack(PrefetchedPair(pair));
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

}  // namespace
