// Worker threads read result files ahead of the main thread: each pair comes back in work-list
// order with the file's bytes, the tagged lines the metric reader would stop at and the names the
// driver worked out for its readers, whatever the number of workers; a file that is not a plain
// readable file, or is one of the run's own, is left to its reader.

#include "M_MetricIterator.h"
#include "postanalysis/ResultFilePrefetch.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// The tags and lines the metric reader stops at in the file.
Lines readByIterator(std::string const& path)
{
    Lines lines;
    M_MetricIterator const end;
    M_MetricIterator at;
    if (at.open(KX_String(U_String(path)))) {
        for (; at != end; ++at)
            lines.emplace_back(at->getTag(), at->getLine());
    }
    return lines;
}

Lines linesOf(PrefetchedFile const& file)
{
    Lines lines;
    for (PrefetchedFile::TaggedLine const& line : file.lines)
        lines.emplace_back(file.tagOf(line), file.lineOf(line));
    return lines;
}

// Metric texts with every way a line can end or fail to be a tagged line.
std::string const metricTexts[] = {
    "",
    "<a>1\n<b>2\n",
    "<a>1\r\n<b>2\r\n",
    "<a>no line feed at the end",
    "\n\n<a>after empty lines\nnot tagged\n<unclosed\n<>empty tag\n< spaced >x\n",
    std::string("<a>\r\r\n\r\n<b>\0inner nul\n", 22),
    "<c>last\r",
};

class ResultFilePrefetchTest : public testing::TestWithParam<unsigned> {
protected:
    void SetUp() override { ResultFilePrefetch::setWorkerCount(GetParam()); }
    void TearDown() override { ResultFilePrefetch::setWorkerCount(0); }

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

    xantest::TempDir m_dir;
};

TEST_P(ResultFilePrefetchTest, GivesEachPairsBytesAndTaggedLinesInOrder)
{
    std::size_t const count = 60;
    for (std::size_t i = 0; i < count; ++i) {
        std::string const& text = metricTexts[i % std::size(metricTexts)];
        xantest::writeFile(metrics(i), text + std::to_string(i));
        xantest::writeFile(diagnostics(i), std::string(i * 100, static_cast<char>(i)));
    }
    ResultFilePrefetch prefetch(
        count,
        [&](std::size_t index) {
            KX_String const metricFile{U_String(metrics(index))};
            return ResultFilePrefetch::Paths{
                metrics(index), diagnostics(index),
                ResultFilePaths{metricFile, metricFile, KX_String(U_String(diagnostics(index)))}};
        },
        {});
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        PrefetchedPair const pair = prefetch.take(i);
        ASSERT_TRUE(pair.metrics);
        ASSERT_TRUE(pair.diagnostics);
        EXPECT_EQ(pair.metrics->path, metrics(i));
        EXPECT_EQ(std::string(pair.metrics->content()), xantest::readFile(metrics(i)));
        EXPECT_EQ(linesOf(*pair.metrics), readByIterator(metrics(i)));
        EXPECT_EQ(pair.diagnostics->path, diagnostics(i));
        EXPECT_EQ(std::string(pair.diagnostics->content()), xantest::readFile(diagnostics(i)));
        EXPECT_TRUE(pair.diagnostics->lines.empty());
        ASSERT_TRUE(pair.names);
        EXPECT_EQ(pair.names->metrics.get(eceEUC), metrics(i));
        EXPECT_EQ(pair.names->diagnostics.get(eceEUC), diagnostics(i));
        prefetch.giveBack(PrefetchedPair(pair));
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
        EXPECT_EQ(linesOf(*pair.metrics), readByIterator(metrics(i)));
    }
    EXPECT_FALSE(prefetch.take(count).metrics);
}

INSTANTIATE_TEST_SUITE_P(Workers, ResultFilePrefetchTest, testing::Values(1u, 8u),
                         [](testing::TestParamInfo<unsigned> const& info) {
                             return std::to_string(info.param) + "Workers";
                         });

}  // namespace
