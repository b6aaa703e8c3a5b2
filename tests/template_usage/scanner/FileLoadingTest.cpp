#include "frame/CmdArgsFixture.h"
#include "support/DamagedFile.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"
#include "support/UnreadableFile.h"
#include "template_usage/scanner/ZSourceFileException.h"
#include "template_usage/scanner/Zgen.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Lines = std::vector<std::string>;

Lines loadText(std::string const& content)
{
    xantest::TempDir dir;
    std::string const path = dir.file("source.c");
    xantest::writeFile(path, content);
    return Zgen::load_file_as_ustringlist(path);
}

// The message the run ends with when the file cannot be loaded, or "" when it loads.
std::string failureOf(std::string const& path)
{
    try {
        Zgen::load_file_as_ustringlist(path);
    } catch (ZSourceFileException const& e) {
        EXPECT_EQ(e.getStatus(), 10);
        return e.what();
    }
    return "";
}

// The size is what a source is taken to hold: one that says it is empty gives no lines and is not
// read, so a read that would fail (this one's first) is never made.
TEST(SourceLoading, ASourceOfSizeZeroGivesNoLinesWithoutBeingRead)
{
    EXPECT_EQ(Zgen::load_file_as_ustringlist(xantest::unreadableFile), Lines{});
}

// A source whose read fails part way ends the run with the cause, rather than give the lines read
// before the failure for the whole source. It is read in blocks: the one after the first fails.
TEST(SourceLoading, ASourceThatFailsPartWayEndsTheRunWithTheCause)
{
    xantest::TempDir dir;
    std::string const path = dir.file("source.c");
    std::string content;
    while (content.size() <= (std::size_t{1} << 20))
        content += std::string(99, 'x') + '\n';
    xantest::writeFile(path, content);
    xantest::DamagedFile const damaged(path, 1 << 20);
    xantest::expectReadFailure([&] { Zgen::load_file_as_ustringlist(path); }, path);
}

TEST(SourceLoading, SplitsAtLineFeedsAndDropsTrailingCarriageReturns)
{
    struct Case {
        std::string content;
        Lines lines;
    } const cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"", {}},
        {"\n", {""}},
        {"a\n\n\nb", {"a", "", "", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\r\nb", {"a", "b"}},
        {"a\rb\r", {"a\rb"}},
        {" \r", {" "}},
        {"\r\r\n\r", {"", ""}},
        {std::string("a\0b\tc\f\n", 7), {std::string("a\0b\tc\f", 6)}},
        {"\xa4\xa2\n\x82\xa0\n\xe3\x81\x82", {"\xa4\xa2", "\x82\xa0", "\xe3\x81\x82"}},
        {"  x  \n", {"  x  "}},
    };
    for (auto const& row : cases) {
        SCOPED_TRACE(row.content);
        EXPECT_EQ(loadText(row.content), row.lines);
    }
}

TEST(SourceLoading, KeepsLongLinesAndLinesAcrossReadBlocksWhole)
{
    std::string const longLine(100000, 'x');
    EXPECT_EQ(loadText(longLine), Lines{longLine});
    std::string const beyondABlock((std::size_t{1} << 20) + 4096, 'y');
    EXPECT_EQ(loadText(beyondABlock + "\nz\n"), (Lines{beyondABlock, "z"}));

    // Lines of many lengths, so that line ends and CR LF pairs fall on every side of the block
    // boundaries.
    Lines expected;
    std::string content;
    for (int i = 0; content.size() < (std::size_t{3} << 20) + 4096; ++i) {
        std::string line(static_cast<std::size_t>((i * 7919) % 5003),
                         static_cast<char>('a' + i % 26));
        expected.push_back(line);
        content += line + (i % 3 == 0 ? "\r\n" : "\n");
    }
    EXPECT_EQ(loadText(content), expected);
}

TEST(SourceLoading, AMissingFileCannotBeOpened)
{
    xantest::TempDir dir;
    std::string const path = dir.file("missing.c");
    EXPECT_EQ(failureOf(path), "cannot open file " + path);
}

TEST(SourceLoading, OnlyRegularFilesAreRead)
{
    xantest::TempDir dir;
    std::string const fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(failureOf(fifo), "cannot open file " + fifo);
    EXPECT_EQ(failureOf(dir.path()), "cannot open file " + dir.path());
    EXPECT_EQ(failureOf("/dev/zero"), "cannot open file /dev/zero");
    EXPECT_EQ(failureOf("/dev/null"), "cannot open file /dev/null");
}

TEST(SourceLoading, AFileWithoutReadPermissionCannotBeOpened)
{
    xantest::TempDir dir;
    std::string const path = dir.file("secret.c");
    xantest::writeFile(path, "int x;\n");
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
    xantest::runUnprivileged([&] { EXPECT_EQ(failureOf(path), "cannot open file " + path); });
}

TEST(SourceLoading, ALinkToASourceIsReadThroughTheLink)
{
    xantest::TempDir dir;
    xantest::writeFile(dir.file("a.c"), "x\ny");
    ASSERT_EQ(::symlink(dir.file("a.c").c_str(), dir.file("b.c").c_str()), 0);
    EXPECT_EQ(Zgen::load_file_as_ustringlist(dir.file("b.c")), (Lines{"x", "y"}));
}

TEST(SourceLoading, OpensTheNameConvertedIntoTheLocalEncoding)
{
    // The hiragana "a": the name is given in the internal encoding, EUC-JP, and the file on
    // disk is named in the local encoding, Shift_JIS.
    xantest::ScopedGlobalState const local(eceSJIS);
    xantest::TempDir dir;
    xantest::writeFile(dir.file("\x82\xa0.c"), "\xa4\xa2\n");
    EXPECT_EQ(Zgen::load_file_as_ustringlist(dir.file("\xa4\xa2.c")), Lines{"\xa4\xa2"});
    EXPECT_EQ(failureOf(dir.file("\xa4\xa2.h")), "cannot open file " + dir.file("\x82\xa0.h"));
}

TEST(Chomp, RemovesTheTrailingRunOfLineEnds)
{
    EXPECT_EQ(Zgen::Chomp(""), "");
    EXPECT_EQ(Zgen::Chomp("\r\n\r\n"), "");
    EXPECT_EQ(Zgen::Chomp("a\nb\n"), "a\nb");
    EXPECT_EQ(Zgen::Chomp("a \t\r"), "a \t");
    EXPECT_EQ(Zgen::Chomp("\ra"), "\ra");
}

TEST(FstreamSize, MeasuresTheWholeFileAndKeepsThePosition)
{
    xantest::TempDir dir;
    std::string const path = dir.file("ten");
    xantest::writeFile(path, "0123456789");
    std::ifstream stream(path, std::ios::binary);
    stream.seekg(4);
    EXPECT_EQ(Zgen::fstream_size(stream), 10);
    EXPECT_EQ(stream.tellg(), 4);
    EXPECT_EQ(stream.get(), '4');
}

TEST(FstreamSize, MeasuresAFileOverFourGibibytes)
{
    xantest::TempDir dir;
    std::string const path = dir.file("sparse");
    std::int64_t const size = std::int64_t{5} << 30;
    int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // Sparse: no block of it is written.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    std::ifstream stream(path, std::ios::binary);
    EXPECT_EQ(Zgen::fstream_size(stream), size);
    EXPECT_EQ(stream.tellg(), 0);
}

}  // namespace
