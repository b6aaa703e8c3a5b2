/*
 * Tests M_MetricIterator, which reads a metric file and yields, for each line that opens with a
 * tag in angle brackets, the tag and the line's text, skipping the other lines. The fixture writes
 * a temporary file and reads it with the iterator. It also cuts the same bytes in memory with
 * cutLine and tagOf, and expects both results to agree. It installs a global command line whose
 * -outputpath is its temporary directory and sets the process-wide local encoding to none for the
 * test. Further cases cover line ends, files that cannot be opened, iterator equality, very long
 * lines, encodings and a round trip through M_MetricBrix.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "M_MetricIterator.h"
#include "MetricTestSupport.h"
#include "foundation/U_Identifier.h"
#include "support/MetricEntities.h"

namespace {

namespace me = metricentities;
using Lines = std::vector<std::pair<std::string, std::string>>;

// The local encoding is process-wide; a test that sets it gives the old value back.
class LocalEncodingScope {
public:
    // Saves the current value in the initializer, before overwriting it, so the destructor can put
    // it back however the test ends.
    explicit LocalEncodingScope(ExtendedCharEncoding encoding)
        : m_saved(C_CmdArgs::getLocalEncoding())
    {
        C_CmdArgs::getLocalEncoding() = encoding;
    }
    // Runs at the end of the scope, also when a failed assertion returns early, so later tests see
    // the encoding they started with.
    ~LocalEncodingScope() { C_CmdArgs::getLocalEncoding() = m_saved; }

private:
    ExtendedCharEncoding m_saved;
};

// Members are built in declaration order, so dir exists before line takes its path as -outputpath;
// the constructor body then installs that command line.
class MetricIteratorTest : public ::testing::Test {
protected:
    MetricIteratorTest() { line.install(); }

    // Every (tag, line) the reader delivers from a file of the given bytes; cut from the bytes
    // held whole, as a file read ahead is, they are the same.
    Lines read(std::string const& content)
    {
        // Every call reuses the name m.met, so a second read() in one test overwrites the first
        // file.
        xantest::writeFile(dir.file("m.met"), content);
        Lines const lines = readFile(dir.file("m.met"));
        // EXPECT rather than ASSERT: a mismatch between reading the file and cutting in memory is
        // reported, and the file's lines are still returned for the caller's own check.
        EXPECT_EQ(cutWhole(content), lines);
        return lines;
    }

    static Lines cutWhole(std::string const& content)
    {
        Lines lines;
        char const* at = content.data();
        std::string_view line;
        std::string_view tag;
        // Calls cutLine until it returns false; each call puts the next line, without its line
        // end, into line, and the bound is one past the last byte.
        while (M_MetricIterator::cutLine(at, content.data() + content.size(), true, line)) {
            // Only lines whose tag tagOf finds are kept, matching the lines the iterator skips.
            if (M_MetricIterator::tagOf(line, tag))
                lines.emplace_back(tag, line);
        }
        return lines;
    }

    static Lines readFile(std::string const& path)
    {
        Lines lines;
        // A default-built iterator is the end sentinel, which a reading iterator compares equal to
        // once its lines run out.
        M_MetricIterator const end;
        M_MetricIterator metrics;
        EXPECT_TRUE(metrics.open(KX_String(path)));
        for (; metrics != end; ++metrics)
            lines.emplace_back(metrics->getTag(), metrics->getLine());
        return lines;
    }

    xantest::TempDir dir;
    metrictest::CommandLine line{{"-outputpath", dir.path()}};
    LocalEncodingScope plain{eceNone};
};

TEST_F(MetricIteratorTest, DeliversTaggedLinesAndSkipsTheOthers)
{
    // The leading empty line, the line with a blank before '<', the one without '<', the one
    // without '>' and the plain text are dropped. A tag may be empty, and so may the text after
    // it. The tag runs to the first '>', so '<a b<c>d' gives the tag 'a b<c'.
    EXPECT_EQ(read("\n"
                   "  <S>blank first\n"
                   "S>no bracket\n"
                   "<S no close\n"
                   "<S>\n"
                   "<>empty tag\n"
                   "<R>C f g 1 ->x\n"
                   "<a b<c>d\n"
                   "plain text\n"
                   "<DEFINE> f /a.c 1 N DF OF F X (v)i -\n"),
              (Lines{{"S", "<S>"},
                     {"", "<>empty tag"},
                     {"R", "<R>C f g 1 ->x"},
                     {"a b<c", "<a b<c>d"},
                     {"DEFINE", "<DEFINE> f /a.c 1 N DF OF F X (v)i -"}}));
}

TEST_F(MetricIteratorTest, TakesACarriageReturnBeforeALineFeedAsPartOfTheLineEnd)
{
    // One carriage return right before a line feed is dropped, and so is one at the very end of
    // the file. Any other carriage return stays in the text, so 'a\rb\r\r\n' keeps 'a\rb\r'. The
    // line that holds only '\r\n' is empty and skipped.
    EXPECT_EQ(read("<S>STFIL /a.c\r\n\r\n<S>a\rb\r\r\n<T>last\r"),
              (Lines{{"S", "<S>STFIL /a.c"}, {"S", "<S>a\rb\r"}, {"T", "<T>last"}}));
}

TEST_F(MetricIteratorTest, ReadsALastLineWithoutALineFeed)
{
    // A last line without a line feed is still delivered if it is tagged and ignored if not, and
    // it may be the tag alone.
    EXPECT_EQ(read("<A>1\n<B>2"), (Lines{{"A", "<A>1"}, {"B", "<B>2"}}));
    EXPECT_EQ(read("<A>1\nno tag"), (Lines{{"A", "<A>1"}}));
    EXPECT_EQ(read("<A>"), (Lines{{"A", "<A>"}}));
}

TEST_F(MetricIteratorTest, AnEmptyFileIsAtEndAtOnce)
{
    xantest::writeFile(dir.file("empty.met"), "");
    M_MetricIterator const end;
    M_MetricIterator metrics;
    EXPECT_TRUE(metrics.open(KX_String(dir.file("empty.met"))));
    // Opening an empty file succeeds but leaves nothing to read; incrementing an iterator already
    // at its end keeps it there.
    EXPECT_TRUE(metrics.atEnd());
    EXPECT_TRUE(metrics == end);
    ++metrics;
    EXPECT_TRUE(metrics.atEnd());
}

TEST_F(MetricIteratorTest, AFileThatCannotBeOpenedGivesFalse)
{
    M_MetricIterator missing;
    // A missing file, a directory and a named pipe each make open return false and leave the
    // iterator at its end.
    EXPECT_FALSE(missing.open(KX_String(dir.file("missing.met"))));
    EXPECT_TRUE(missing.atEnd());
    // The constructor taking a name returns no result, so a failed open shows only as an iterator
    // at its end.
    M_MetricIterator const named(KX_String(dir.file("missing.met")));
    EXPECT_TRUE(named.atEnd());
    M_MetricIterator directory;
    EXPECT_FALSE(directory.open(KX_String(dir.path())));
    // mkfifo makes a named pipe with owner read and write rights; the ASSERT stops the test if the
    // pipe can't be made.
    ASSERT_EQ(mkfifo(dir.file("pipe.met").c_str(), 0600), 0);
    M_MetricIterator pipe;
    EXPECT_FALSE(pipe.open(KX_String(dir.file("pipe.met"))));
}

TEST_F(MetricIteratorTest, IteratorsAreEqualOnlyAtTheEnd)
{
    xantest::writeFile(dir.file("two.met"), "<A>1\n<B>2\n");
    M_MetricIterator const end;
    M_MetricIterator first(KX_String(dir.file("two.met")));
    M_MetricIterator second(KX_String(dir.file("two.met")));
    EXPECT_TRUE(first == first);
    // Two iterators reading the same file compare unequal while they still have lines, even at the
    // same position.
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first != end);
    ++first;
    ++first;
    EXPECT_TRUE(first == end);
    EXPECT_FALSE(second == end);
    // Once at its end, the iterator still gives the last line it delivered.
    EXPECT_EQ(first->getLine(), "<B>2");
    ++second;
    ++second;
    // Both at their end, the two iterators compare equal.
    EXPECT_TRUE(first == second);
}

TEST_F(MetricIteratorTest, OpensTheMetricFileOfASource)
{
    xantest::TempDir other;
    xantest::writeFile(other.file("x.cpp.met"), "<A>other\n");
    xantest::writeFile(dir.file("x.cpp.met"), "<A>output path\n");
    M_MetricIterator inDirectory;
    // openForSourceFile names the file from the source's base name plus .met, here x.cpp.met. It
    // looks in the given directory or, when none is given, in the -outputpath directory.
    EXPECT_TRUE(inDirectory.openForSourceFile(KX_String("src/x.cpp"), KX_String(other.path())));
    EXPECT_EQ(inDirectory->getLine(), "<A>other");
    M_MetricIterator inOutputPath;
    EXPECT_TRUE(inOutputPath.openForSourceFile(KX_String("src/x.cpp")));
    EXPECT_EQ(inOutputPath->getLine(), "<A>output path");
    M_MetricIterator named;
    // With an explicit metric file name, the first argument plays no part in finding the file.
    EXPECT_TRUE(named.openForSourceFileWithMetFile(KX_String("unused"),
                                                   KX_String(other.file("x.cpp.met"))));
    EXPECT_EQ(named->getLine(), "<A>other");
}

TEST_F(MetricIteratorTest, ReadsLinesAcrossBlocksAndLongerThanABlock)
{
    std::string content;
    Lines expected;
    // Lines of 0 to 96 trailing x characters, by i % 97, until the text reaches 2 MiB (2 << 20
    // bytes), so lines fall across the reader's block boundaries.
    for (int i = 0; content.size() < (std::size_t(2) << 20); ++i) {
        std::string const text = "<N>" + std::to_string(i) + std::string(i % 97, 'x');
        content += text + "\n";
        expected.emplace_back("N", text);
    }
    // A single 3 MiB line, longer than all the text before it, followed by a last line without a
    // line feed.
    std::string const longLine = "<L>" + std::string(std::size_t(3) << 20, 'y');
    content += longLine + "\n<E>end";
    expected.emplace_back("L", longLine);
    expected.emplace_back("E", "<E>end");
    Lines const lines = read(content);
    ASSERT_EQ(lines.size(), expected.size());
    // Compared with EXPECT_TRUE so that a failure does not print megabytes of text.
    EXPECT_TRUE(lines == expected);
}

TEST_F(MetricIteratorTest, SkipsALineLongerThanAnyRecord)
{
    std::string const path = dir.file("long.met");
    {
        // Binary mode writes the bytes unchanged; the inner scope closes the file before it is
        // read.
        std::ofstream out(path, std::ios::binary);
        std::string const block(1 << 20, 'z');
        out << "<A>1\n<Z>";
        // Writes (maxLineLength >> 20) + 1 blocks of 1 MiB, which exceeds maxLineLength whatever
        // its value; a limit of 16 MiB gives 17 blocks.
        for (std::size_t i = 0; i <= M_MetricIterator::maxLineLength >> 20; ++i)
            out << block;
        // The second over-long line ends the file without a line feed, so the skip must also work
        // at end of file.
        out << "\n<B>2\n<Z>";
        for (std::size_t i = 0; i <= M_MetricIterator::maxLineLength >> 20; ++i)
            out << block;
    }
    testing::internal::CaptureStderr();
    EXPECT_EQ(readFile(path), (Lines{{"A", "<A>1"}, {"B", "<B>2"}}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Metric file '" + path +
                  "': line 2 is longer than 16 MiB and is skipped.\n"
                  "Metric file '" +
                  path + "': line 4 is longer than 16 MiB and is skipped.\n");
}

TEST_F(MetricIteratorTest, ReadsInTheLocalEncoding)
{
    // Stacked on the fixture's own scope; the destructors run in reverse order, restoring eceNone
    // and then the value saved before the test.
    LocalEncodingScope sjis(eceSJIS);
    // A name of two characters, in Shift JIS on disk and in EUC-JP when read; such a file is
    // never read ahead, its bytes being other than its lines.
    xantest::writeFile(dir.file("m.met"), "<S>STNAM \x93\xFA\x96\x7B\n");
    EXPECT_EQ(readFile(dir.file("m.met")), (Lines{{"S", "<S>STNAM \xC6\xFC\xCB\xDC"}}));
}

// Writes records of many kinds, including a file name with a blank and a literal holding '>', and
// expects the reader to give back each written line with its tag.
TEST_F(MetricIteratorTest, ReadsBackWhatTheWriterWrote)
{
    metrictest::MetricFile file;
    U_Filename const spaced = xantest::makeFilename("/my dir/a.c");
    me::Function f;
    f.location = U_Location(spaced, 3, 1);
    f.name = "f";
    me::Object object;
    object.location = f.location;
    object.name = "o";
    me::Literal const literal(U_Location(spaced, 4, 2), MI_MetricInfo::stringLiteral, "\"a > b\"");
    std::string const written = file.write([&](M_MetricBrix& w) {
        w.functionMetric("STCYC", f, 2);
        w.relation(f.location, M_Metric::includes, "/my dir/a.c", "b.h", 0x08);
        w.literalMetric(literal, me::Type("[3,c]"));
        w.supMessages("t", "1");
        w.supLocation("t", f.location);
        w.pragma(f.location, "a b");
        w.functionStructure(f);
        w.functionStructure(1, 2);
        w.functionStructure(std::vector<int>{3});
        w.functionThrows(f, me::Type("E"));
        w.extReference(f.location, M_Metric::extVariable, "f", "v");
        w.extReference(f.location, M_Metric::extKindN, "f", "v");
        w.allocation(object, M_Metric::arrayAllocation, f.location);
        w.defineFunction(f, M_Metric::definition);
        w.defineLabel(f.location, U_getIdentifier("l"), M_Metric::definition);
    });
    Lines expected;
    for (std::string const& text : xantest::splitLines(written))
        expected.emplace_back(text.substr(1, text.find('>') - 1), text);
    Lines const lines = readFile(file.path());
    EXPECT_EQ(lines, expected);
    std::vector<std::string> tags;
    for (auto const& [tag, text] : lines)
        tags.push_back(tag);
    // The tags fix the order and number of lines: the function metric writes a four-line S block,
    // the relation an RDEF line before its R line, and each later call one line.
    EXPECT_EQ(tags, (std::vector<std::string>{"S", "S", "S", "S", "RDEF", "R", "LIT", "MSG", "LOC",
                                              "PRAGMA", "CTLG", "CTLG", "CTLGN", "THROWS", "EXTV",
                                              "EXTN", "ALLOC", "DEFINE", "DEFINE"}));
}

}  // namespace
