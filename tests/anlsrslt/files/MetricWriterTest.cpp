/*
 * Tests how M_MetricBrix opens, appends to, flushes and closes its metric output, and how it
 * reports failures. Each fixture test installs a command line whose -outputpath is a temporary
 * directory. open starts the source's base name plus .met there afresh, append continues it or
 * uses a given directory, and '-' means standard output. Failures must raise U_UserException with
 * a message naming the source and the directory; the failures tried are a missing directory, a
 * full file system, an unreadable temporary file and a refusing stream. The later tests reach
 * internal helpers through Test_Metric hooks, which receive them when test_MetricBrix runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "MetricTestSupport.h"
#include "foundation/U_Exception.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_Filename.h"
#include "support/DamagedFile.h"
#include "support/FullFileSystem.h"
#include "support/GlobalState.h"
#include "support/MetricEntities.h"
#include "support/UnreadableFile.h"

namespace {

namespace me = metricentities;

// Runs call and returns the message of the U_UserException it throws, or 'no exception'; other
// exception types pass through.
std::string messageOf(std::function<void()> const& call)
{
    try {
        call();
    } catch (U_UserException const& e) {
        return e.what();
    }
    return "no exception";
}

// A file metric on /src/a.c, which in a fresh output is the four-line header and STLIN block.
void writeValue(M_MetricBrix& writer, int value)
{
    writer.fileMetric("STLIN", xantest::makeFilename("/src/a.c"), value);
}

// An output directory on a full file system, and the message a metric file of "a.c" that
// cannot be written there gives.
struct FullDirectory {
    xantest::FullFileSystem full;
    KX_String directory{full.path()};
    std::string failure =
        "Cannot write metric file for 'a.c' in output directory '" + full.path() + "'.";
};

class MetricWriterTest : public ::testing::Test {
protected:
    // out is declared before line because line's -outputpath takes out's path.
    xantest::TempDir out;
    metrictest::CommandLine line{{"-outputpath", out.path()}};
    MetricWriterTest() { line.install(); }
};

TEST_F(MetricWriterTest, OpenStartsTheMetricFileOfTheSourceAfresh)
{
    xantest::writeFile(out.file("a.c.met"), "old\n");
    M_MetricBrix writer;
    // open truncates, so the old line is gone. src/a.c gives a.c.met in the output path. STFIL
    // shows /src/a.c because that is the file passed to the metric, not the name that was opened.
    writer.open(KX_String("src/a.c"));
    writeValue(writer, 1);
    writer.close();
    EXPECT_EQ(xantest::readFile(out.file("a.c.met")),
              "<S>\n<S>STFIL /src/a.c\n<S>STNAM /src/a.c\n<S>STLIN 1\n");
}

TEST_F(MetricWriterTest, AppendContinuesTheMetricFile)
{
    xantest::writeFile(out.file("a.c.met"), "old\n");
    M_MetricBrix writer;
    writer.append(KX_String("src/a.c"));
    writeValue(writer, 1);
    writer.close();
    xantest::TempDir other;
    // With an explicit directory the file goes there and not to the output path, and dir/a.c again
    // gives a.c.met.
    writer.append(KX_String("dir/a.c"), KX_String(other.path()));
    writeValue(writer, 2);
    writer.close();
    EXPECT_EQ(xantest::readFile(out.file("a.c.met")),
              "old\n<S>\n<S>STFIL /src/a.c\n<S>STNAM /src/a.c\n<S>STLIN 1\n");
    EXPECT_EQ(xantest::readFile(other.file("a.c.met")),
              "<S>\n<S>STFIL /src/a.c\n<S>STNAM /src/a.c\n<S>STLIN 2\n");
}

TEST_F(MetricWriterTest, TheNameMinusWritesToStandardOutput)
{
    metrictest::TempDirCwd here;
    M_MetricBrix writer;
    // The same writer serves both rounds, so the second round shows that close fully ends the
    // first output.
    for (bool append : {false, true}) {
        SCOPED_TRACE(append);
        testing::internal::CaptureStdout();
        if (append)
            writer.append(KX_String("-"));
        else
            writer.open(KX_String("-"));
        writeValue(writer, 3);
        writer.close();
        // After close, records go nowhere, so the value 4 never appears.
        writeValue(writer, 4);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "<S>\n<S>STFIL /src/a.c\n<S>STNAM /src/a.c\n<S>STLIN 3\n");
    }
    // Neither the output path nor the working directory received a file.
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
    EXPECT_TRUE(here.isEmpty());
}

TEST_F(MetricWriterTest, AppendingInADirectoryTakesMinusAsAFileName)
{
    M_MetricBrix writer;
    // With an explicit directory, '-' is an ordinary name and gives -.met.
    writer.append(KX_String("-"), KX_String(out.path()));
    writeValue(writer, 5);
    writer.close();
    EXPECT_EQ(xantest::readFile(out.file("-.met")),
              "<S>\n<S>STFIL /src/a.c\n<S>STNAM /src/a.c\n<S>STLIN 5\n");
}

TEST_F(MetricWriterTest, RecordsWithoutAnOpenOutputWriteNothing)
{
    metrictest::TempDirCwd here;
    M_MetricBrix writer;
    testing::internal::CaptureStdout();
    // A writer that was never opened drops records silently, and flush and close on it throw
    // nothing.
    writeValue(writer, 1);
    writer.relation(U_Location(xantest::makeFilename("/src/a.c"), 1, 1), M_Metric::calls, "f", "g",
                    0);
    writer.flush();
    writer.close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(MetricWriterTest, AFileThatCannotBeOpenedIsReportedWithItsSourceAndDirectory)
{
    std::string const missing = out.file("missing");
    M_MetricBrix writer;
    // The message repeats the source as given, src/a.c, and the directory, here one that does not
    // exist.
    EXPECT_EQ(messageOf([&] { writer.append(KX_String("src/a.c"), KX_String(missing)); }),
              "Cannot write metric file for 'src/a.c' in output directory '" + missing + "'.");
    metrictest::CommandLine elsewhere({"-outputpath", missing});
    // Makes the missing directory the -outputpath for the open and for the append given no
    // directory.
    elsewhere.install();
    EXPECT_EQ(messageOf([&] { writer.open(KX_String("src/b.c")); }),
              "Cannot write metric file for 'src/b.c' in output directory '" + missing + "'.");
    EXPECT_EQ(messageOf([&] { writer.append(KX_String("src/b.c")); }),
              "Cannot write metric file for 'src/b.c' in output directory '" + missing + "'.");
    // The failed opening left no output behind.
    testing::internal::CaptureStdout();
    // The failed openings left the writer with no output, so this record goes nowhere and the
    // directory is not created.
    writeValue(writer, 1);
    writer.close();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(MetricWriterTest, AFailedOpeningKeepsTheCurrentOutput)
{
    M_MetricBrix writer;
    writer.append(KX_String("a.c"), KX_String(out.path()));
    // The failed append leaves the earlier output current, so the value 6 lands in a.c.met.
    EXPECT_THROW(writer.append(KX_String("a.c"), KX_String(out.file("missing"))), U_UserException);
    writeValue(writer, 6);
    writer.close();
    EXPECT_EQ(xantest::readFile(out.file("a.c.met")),
              "<S>\n<S>STFIL /src/a.c\n<S>STNAM /src/a.c\n<S>STLIN 6\n");
}

TEST_F(MetricWriterTest, AWriteThatFailsIsReported)
{
    FullDirectory const disk;
    // Skips where no full file system can be provided; unavailable gives the reason.
    if (!disk.full.unavailable().empty())
        GTEST_SKIP() << disk.full.unavailable();
    auto const& [full, directory, expected] = disk;
    M_MetricBrix writer;
    writer.append(KX_String("a.c"), directory);
    writeValue(writer, 1);
    // flush reports the failed write, and the close after it reports the same message again.
    EXPECT_EQ(messageOf([&] { writer.flush(); }), expected);
    EXPECT_EQ(messageOf([&] { writer.close(); }), expected);

    // Unflushed text that the close cannot deliver.
    writer.append(KX_String("a.c"), directory);
    writeValue(writer, 2);
    EXPECT_EQ(messageOf([&] { writer.close(); }), expected);

    // More text than the writer buffers: the record whose whole lines go out reports it.
    writer.append(KX_String("a.c"), directory);
    // Each literal holds 1 << 17 = 131072 characters, so two of them overflow the buffer while
    // they are written.
    me::Literal const literal(U_Location(xantest::makeFilename("/src/a.c"), 1, 1),
                              MI_MetricInfo::stringLiteral, std::string(1 << 17, 'x'));
    EXPECT_EQ(messageOf([&] {
                  writer.literalMetric(literal, me::Type("s"));
                  writer.literalMetric(literal, me::Type("s"));
              }),
              expected);
    EXPECT_THROW(writer.close(), U_UserException);
    // Nothing reached the full file system.
    EXPECT_EQ(std::filesystem::file_size(full.file("a.c.met")), 0u);
}

// The run's own metric file on a full disk, in every way of writing it: straight, and through a
// translated copy whose bytes are appended at the end. The append that fails is reported, and
// nothing is read past the text appended (a failed write taken for a count did that).
TEST_F(MetricWriterTest, AnAppendThatFailsIsReportedInEveryLocalEncoding)
{
    FullDirectory const disk;
    if (!disk.full.unavailable().empty())
        GTEST_SKIP() << disk.full.unavailable();
    auto const& [full, directory, expected] = disk;
    me::Literal const literal(U_Location(xantest::makeFilename("/src/a.c"), 1, 1),
                              MI_MetricInfo::stringLiteral, std::string(20000, 'x'));
    // A fresh writer for each encoding; the file stays empty in each.
    for (ExtendedCharEncoding encoding : {eceNone, eceUTF, eceSJIS}) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        xantest::ScopedGlobalState::setLocalEncoding(encoding);
        M_MetricBrix writer;
        writer.append(KX_String("a.c"), directory);
        writer.literalMetric(literal, me::Type("s"));
        EXPECT_EQ(messageOf([&] { writer.close(); }), expected);
        EXPECT_EQ(std::filesystem::file_size(full.file("a.c.met")), 0u);
    }
}

// Through a translated copy (Shift_JIS) the run's own text waits in a temporary file until the
// close reads it back: that read failing, at once or part way, is told as the read failure it is,
// under the temporary's name and with the cause, not as a metric file that cannot be written; the
// file stays as it was.
TEST_F(MetricWriterTest, ATemporaryFileThatCannotBeReadBackIsToldAsARead)
{
    xantest::TempDir const temporaries;
    xantest::ScopedEnv const place("BRIXPPTEMPFILES", temporaries.path());
    // Read after BRIXPPTEMPFILES is set, so it is the temporary directory whose name the read
    // failure must show.
    std::string const name = C_ProductConfigs::getTemporaryDirectory().get();
    xantest::writeFile(out.file("a.c.met"), "old\n");
    xantest::ScopedGlobalState::setLocalEncoding(eceSJIS);
    for (long long from : {0, 10}) {
        SCOPED_TRACE("from " + std::to_string(from));
        M_MetricBrix writer;
        writer.append(KX_String("a.c"), KX_String(out.path()));
        writeValue(writer, 1);
        // Built after the record is buffered but before close, so the failure meets close's
        // read-back; from is 0 and then 10.
        xantest::DamagedFile const damaged(temporaries.path(), from);
        xantest::expectReadFailure([&] { writer.close(); }, name);
    }
    // Both failed closes left the old text as it was.
    EXPECT_EQ(xantest::readFile(out.file("a.c.met")), "old\n");
}

// Records reach the file as whole lines however long they are, so that a run killed while
// appending leaves at most the line being written by the system cut short.
TEST_F(MetricWriterTest, WritesOnlyWholeLinesWhenItsBufferOverflows)
{
    M_MetricBrix writer;
    writer.append(KX_String("a.c"), KX_String(out.path()));
    me::Literal const literal(U_Location(xantest::makeFilename("/src/a.c"), 1, 1),
                              MI_MetricInfo::stringLiteral, std::string(100000, 'x'));
    // One 100000-character record stays in the buffer, so the file is still empty.
    writer.literalMetric(literal, me::Type("s"));
    std::string const first = xantest::readFile(out.file("a.c.met"));
    EXPECT_EQ(first, "");
    writer.literalMetric(literal, me::Type("s"));
    std::string const second = xantest::readFile(out.file("a.c.met"));
    ASSERT_FALSE(second.empty());
    // The overflow wrote only whole lines, so the file ends with a line feed.
    EXPECT_EQ(second.back(), '\n');
    writer.close();
    std::string const whole = xantest::readFile(out.file("a.c.met"));
    // Close adds the second record. Both records are identical, so a file of twice the size shows
    // that the overflow wrote exactly one record.
    EXPECT_EQ(whole.size(), 2 * second.size());
}

// A stream buffer that refuses every character.
class RefusingBuffer : public std::streambuf {
protected:
    // Returning eof refuses the character, so the stream sets badbit on any write.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

// Filled by the hook with the address of the stream pointer that the writer writes through.
std::ostream** outputHandle;

TEST_F(MetricWriterTest, ARecordThatCannotBeWrittenIsReported)
{
    // test_MetricBrix is relied on to call these hooks with internal pieces; this test keeps only
    // the stream handle.
    Test_Metric::test_SetOStreamHandle = [](std::ostream** handle) { outputHandle = handle; };
    Test_Metric::test_CheckName = [](auto) {};
    Test_Metric::test_SafeFilename_one = [](auto) {};
    Test_Metric::test_SafeFilename_two = [](auto) {};
    Test_Metric::test_MetricBrix();
    RefusingBuffer refusing;
    std::ostream broken(&refusing);
    M_MetricBrix writer;
    *outputHandle = &broken;
    EXPECT_THROW(writer.supMessages("t", "1"), U_UserException);
    *outputHandle = nullptr;
}

// Set by the hooks of the tests below and called after test_MetricBrix has run.
std::string (*safePath)(KX_String const&);
std::string (*safeFile)(KX_Filename const&);
void (*checkName)(std::ostream&, KX_Filename const&, U_String const&);

TEST_F(MetricWriterTest, QuotesFileNamesThatHoldBlanksOrTabs)
{
    Test_Metric::test_SetOStreamHandle = [](std::ostream**) {};
    Test_Metric::test_CheckName = [](auto check) { checkName = check; };
    Test_Metric::test_SafeFilename_one = [](auto safe) { safePath = safe; };
    Test_Metric::test_SafeFilename_two = [](auto safe) { safeFile = safe; };
    Test_Metric::test_MetricBrix();
    struct Case {
        char const* path;
        char const* field;
    };
    Case const cases[] = {
        {"/dir/a.c", "/dir/a.c"},       {"/my dir/a.c", "\"/my dir/a.c\""},
        {"/a\tb.c", "\"/a\tb.c\""},     {"", ""},
        {"/q\"uote.c", "/q\"uote.c"},   {"/q \"uote.c", "\"/q \"uote.c\""},
        {"/\xC6\xFC.c", "/\xC6\xFC.c"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        // A path is quoted only when it holds a blank or tab. A quote mark alone changes nothing,
        // an empty path stays empty, and bytes above 127 pass unchanged.
        EXPECT_EQ(safePath(KX_String(c.path)), c.field);
    }
    // Only the real path tells files apart: a second spelling of one file keeps the first text.
    EXPECT_EQ(safeFile(KX_Filename(xantest::makeFilename("/w x/y.c", "y.c"))), "\"/w x/y.c\"");
    U_Filename const firstSeen(U_FilenameString::getString("/w x/y.c"),
                               U_FilenameString::getString("other"));
    EXPECT_EQ(safeFile(KX_Filename(firstSeen)), "\"/w x/y.c\"");

    std::ostringstream header;
    checkName(header, KX_Filename(xantest::makeFilename("/hdr/h.c")), "E");
    checkName(header, KX_Filename(xantest::makeFilename("/hdr/h.c")), "E");
    // The second call with the same file and name writes nothing, so the header appears once.
    EXPECT_EQ(header.str(), "<S>\n<S>STFIL /hdr/h.c\n<S>STNAM E\n");
}

TEST_F(MetricWriterTest, ShowsTheNormalisedNameWithoutExpandFilenames)
{
    metrictest::CommandLine plain({"-expandfilenames-"});
    plain.install();
    Test_Metric::test_SetOStreamHandle = [](std::ostream**) {};
    Test_Metric::test_CheckName = [](auto) {};
    Test_Metric::test_SafeFilename_one = [](auto) {};
    Test_Metric::test_SafeFilename_two = [](auto safe) { safeFile = safe; };
    Test_Metric::test_MetricBrix();
    // With expandfilenames turned off, safeFile shows the name as given, quoted for its blank, and
    // not the real path.
    EXPECT_EQ(safeFile(KX_Filename(xantest::makeFilename("/real/n.c", "as given/n.c"))),
              "\"as given/n.c\"");
}

// Installs -debug always-flush, writes one record and reads the file before close; it returns true
// when the record is already there.
bool flushesEveryRecordWithAlwaysFlush()
{
    xantest::TempDir dir;
    metrictest::CommandLine flushing({"-debug", "always-flush"});
    flushing.install();
    M_MetricBrix writer;
    writer.append(KX_String("a.c"), KX_String(dir.path()));
    writer.supMessages("t", "1");
    bool const flushed = xantest::readFile(dir.file("a.c.met")) == "<MSG> t 1\n";
    writer.close();
    return flushed;
}

TEST_F(MetricWriterTest, FlushesEveryRecordUnderAlwaysFlush)
{
    // With the threadsafe style the child runs the test binary again up to this test rather than
    // forking the current process state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The helper runs only in the child, so the command line it installs stays out of this
    // process; exit code 0 reports that the record was flushed.
    EXPECT_EXIT(std::exit(flushesEveryRecordWithAlwaysFlush() ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

}  // namespace
