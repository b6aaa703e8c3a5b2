/*
 * Checks the binary record layer from both ends: free functions such as R_writeInt and
 * R_writeIdentifier encode values through an R_Writer, and the matching R_read functions decode
 * them from an R_Reader. Expected bytes are built with the support helpers and compared as hex
 * text, so a mismatch shows which byte differs. Identifiers and filenames go through a table kept
 * per writer and per reader, so how one is encoded depends on what came earlier in the same
 * stream. Later tests cover end-of-file lookahead, length checks, exception texts, and how
 * opening, flushing and closing report failure.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "ErrFilesTestSupport.h"
#include "files/R_Exception.h"
#include "files/R_Reader.h"
#include "files/R_Writer.h"
#include "support/CauseText.h"
#include "support/FullFileSystem.h"
#include "support/TestFiles.h"

using namespace errtest;

TEST(RecordLayer, WritesPrimitivesInTheirExactBytes)
{
    struct Case {
        char const* name;
        std::function<void(R_Writer const&)> write;
        // Where the bytes hold a NUL they are built with std::string's length constructor, because
        // a plain literal would end at the NUL.
        std::string bytes;
    } const cases[] = {
        {"int", [](R_Writer const& w) { R_writeInt(w, 0x9300); }, std::string("\0\0\x93\0", 4)},
        {"minus one", [](R_Writer const& w) { R_writeInt(w, -1); }, "\xff\xff\xff\xff"},
        {"byte", [](R_Writer const& w) { R_writeByte(w, 0xab); }, "\xab"},
        {"bools", [](R_Writer const& w) { R_writeBool(w, true), R_writeBool(w, false); },
         byte(1) + byte(0)},
        {"empty string", [](R_Writer const& w) { R_writeString(w, U_String()); }, be(0)},
        {"embedded NUL", [](R_Writer const& w) { R_writeString(w, U_String("a\0b", 3)); },
         str(std::string("a\0b", 3))},
        {"C text stops at NUL", [](R_Writer const& w) { R_writeString(w, "ab\0c"); }, str("ab")},
        {"counted", [](R_Writer const& w) { R_writeString(w, "abcdef", 3); }, str("abc")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // written runs the action on a fresh writer and returns what it put out; by the int cases
        // the layout is big-endian, so 0x9300 becomes 00 00 93 00 and -1 becomes four ff bytes.
        EXPECT_EQ(hex(written(c.write)), hex(c.bytes));
    }
}

TEST(RecordLayer, WritesTabledObjectsInFullOnceAndByIndexAfterwards)
{
    U_Identifier const alpha = U_getIdentifier("alpha");
    U_Identifier const beta = U_getIdentifier("beta");
    // Every identifier write puts out a table index, and only an object's first write adds its
    // text: alpha costs be(0) plus its text, then a bare be(0) twice, and beta, the second object,
    // gets index 1 and its text.
    EXPECT_EQ(hex(written([&](R_Writer const& w) {
                  R_writeIdentifier(w, alpha);
                  R_writeIdentifier(w, alpha);
                  R_writeIdentifier(w, alpha);
                  R_writeIdentifier(w, beta);
              })),
              hex(be(0) + str("alpha") + be(0) + be(0) + be(1) + str("beta")));

    // Two names of one real path are one file; the first one's name is the one written.
    U_Filename const first = xantest::makeFilename("/r/a.c", "a.c");
    // This has the same real path as first, so the writer takes it for that object: only index 0
    // goes out and "./a.c" never appears.
    U_Filename const second = xantest::makeFilename("/r/a.c", "./a.c");
    // By the expected bytes, the one-argument form has a name equal to its real path.
    U_Filename const other = xantest::makeFilename("/r/b.c");
    EXPECT_EQ(
        hex(written([&](R_Writer const& w) {
            R_writeFilename(w, first);
            R_writeFilename(w, second);
            R_writeFilename(w, other);
        })),
        hex(be(0) + str("/r/a.c") + str("a.c") + be(0) + be(1) + str("/r/b.c") + str("/r/b.c")));

    // A new writer starts its numbering again.
    EXPECT_EQ(hex(written([&](R_Writer const& w) { R_writeIdentifier(w, beta); })),
              hex(be(0) + str("beta")));
}

TEST(RecordLayer, ReadsBackWhatWasWritten)
{
    U_Filename const first = xantest::makeFilename("/r/a.c", "a.c");
    // Every kind is mixed into one stream, so reading back only works if the reader numbers table
    // objects in the same order the writer did.
    std::string const bytes = written([&](R_Writer const& w) {
        R_writeInt(w, -7);
        R_writeString(w, U_String("x\0y", 3));
        R_writeIdentifier(w, U_getIdentifier("gamma"));
        R_writeIdentifier(w, U_getIdentifier("gamma"));
        R_writeFilename(w, first);
        R_writeFilename(w, xantest::makeFilename("/r/a.c", "other"));
        R_writeBool(w, true);
    });
    ReaderOver in(bytes);
    EXPECT_EQ(R_readInt(in.reader), -7);
    EXPECT_EQ(R_readString(in.reader), U_String("x\0y", 3));
    EXPECT_STREQ(R_readIdentifier(in.reader).c_str(), "gamma");
    // The second read is an index alone and must resolve, through the reader's table, to the same
    // identifier.
    EXPECT_EQ(R_readIdentifier(in.reader), U_getIdentifier("gamma"));
    U_Filename const a = R_readFilename(in.reader);
    U_Filename const b = R_readFilename(in.reader);
    EXPECT_EQ(a.getRealPath().str(), "/r/a.c");
    // b was written as index 0 only, so it comes back as the first filename, with the name "a.c"
    // and not "other".
    EXPECT_EQ(b.getNormalisedName().str(), "a.c");
    // One bool byte remains, so eof stays false until that byte is read.
    EXPECT_FALSE(in.reader.eof());
    EXPECT_TRUE(R_readBool(in.reader));
    EXPECT_TRUE(in.reader.eof());
}

TEST(RecordLayer, EndOfFileIsFoundByLookingOneByteAhead)
{
    // eof peeks one byte ahead without using it up: asking twice gives the same answer, and the
    // next read still returns that byte.
    ReaderOver empty("");
    EXPECT_TRUE(empty.reader.eof());

    ReaderOver one("\x2a");
    EXPECT_FALSE(one.reader.eof());
    EXPECT_FALSE(one.reader.eof());
    EXPECT_EQ(R_readByte(one.reader), 0x2a);
    EXPECT_TRUE(one.reader.eof());

    ReaderOver held(std::string("\x01\x02\x03\x04", 4));
    EXPECT_FALSE(held.reader.eof());
    // The peeked byte already counts in the position, yet the int read that follows still starts
    // with it.
    EXPECT_EQ(held.reader.getPos(), 1);
    EXPECT_EQ(R_readInt(held.reader), 0x01020304);
}

TEST(RecordLayer, ShortReadsThrowTheReadingException)
{
    // Two bytes cannot make a four-byte int, so the read throws and returns no partial value.
    ReaderOver two("\x01\x02");
    EXPECT_THROW(R_readInt(two.reader), R_ReadingReadException);

    // The length says 10, but only three bytes follow it.
    ReaderOver cut(be(10) + "abc");
    EXPECT_THROW(R_readString(cut.reader), R_ReadingReadException);
}

TEST(RecordLayer, RefusesLengthsAndCountsTheFileCannotHold)
{
    // Each string claims a length that the three bytes after it cannot supply; the reader must
    // throw with the 'bad text length' message, which names the file ReaderOver wrote the bytes
    // to.
    struct Case {
        char const* name;
        std::string bytes;
    } const cases[] = {
        {"negative length", be(-1) + "abc"},
        {"huge length", be(0x7fffffff) + "abc"},
        {"length one past the end", be(4) + "abc"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ReaderOver in(c.bytes);
        try {
            R_readString(in.reader);
            // This line runs only if a bad length was accepted.
            ADD_FAILURE() << "no exception";
        } catch (R_ReadingReadException const& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "Problems reading binary file '" + in.dir.file("in") + "': bad text length.");
        }
    }
}

TEST(RecordLayer, UnknownIndicesOfIdentifiersAreNewObjects)
{
    // Index 57 was never seen, so the reader takes the text after it as a new object and files it
    // under 0, the next free slot; -3 likewise becomes object 1, and the bare be(0) and be(1) then
    // refer back to them.
    ReaderOver in(be(57) + str("first") + be(0) + be(-3) + str("second") + be(1));
    EXPECT_STREQ(R_readIdentifier(in.reader).c_str(), "first");
    EXPECT_STREQ(R_readIdentifier(in.reader).c_str(), "first");
    EXPECT_STREQ(R_readIdentifier(in.reader).c_str(), "second");
    EXPECT_STREQ(R_readIdentifier(in.reader).c_str(), "second");
    // resetData empties the table, so index 0 no longer names an object.
    in.reader.resetData();
    EXPECT_FALSE(R_getReaderUtilData(in.reader).ident.hasObject(0));
}

TEST(RecordLayer, ExceptionTexts)
{
    // With no path the message is the bare sentence; with a path and an errno it quotes the path
    // and adds the cause text in brackets.
    EXPECT_STREQ(R_WritingException().what(), "Problems writing binary file.");
    EXPECT_EQ(R_WritingException("/out/a.c.err", ENOSPC).what(),
              "Problems writing binary file '/out/a.c.err' (" + xantest::causeText(ENOSPC) + ").");
    EXPECT_STREQ(R_ReadingException().what(), "Problems reading binary file.");
    // The reading exceptions add the errno number and its text instead, and the EOF one also says
    // 'at eof'.
    EXPECT_EQ(R_ReadingReadException(ENOENT).what(),
              "Problems reading binary file. errno (2): " + xantest::causeText(ENOENT));
    EXPECT_EQ(R_ReadingEOFException(EIO).what(),
              "Problems reading binary file at eof. errno (5): " + xantest::causeText(EIO));
}

TEST(RecordLayer, OpeningAndClosingReportThroughResults)
{
    // The directory does not exist: close before any open and open itself return false instead of
    // throwing, while a write throws.
    R_Writer never("/nonexistent-dir/x");
    EXPECT_FALSE(never.close());
    EXPECT_FALSE(never.open());
    EXPECT_THROW(never.write("a", 1), R_WritingException);
    // A reader that failed to open reports end of file, and a read still throws the read
    // exception.
    R_Reader missing("/nonexistent-dir/x");
    EXPECT_FALSE(missing.open());
    EXPECT_TRUE(missing.eof());
    char buffer[4];
    EXPECT_THROW(missing.read(buffer, 4), R_ReadingReadException);
}

TEST(RecordLayer, AFullFileSystemFailsTheFlushAndEveryCloseAfterIt)
{
    xantest::FullFileSystem const full;
    // FullFileSystem says why it could not be set up; in that case the test is skipped, not
    // failed.
    if (!full.unavailable().empty())
        GTEST_SKIP() << full.unavailable();
    R_Writer writer(full.file("a.err"));
    ASSERT_TRUE(writer.open());
    // This write is outside the try, so it must not fail; the no-space error is expected only when
    // the flush happens.
    R_writeInt(writer, 1);
    try {
        writer.flush();
        ADD_FAILURE() << "flushed";
    } catch (R_WritingException const& failure) {
        EXPECT_EQ(failure.what(), "Problems writing binary file '" + full.file("a.err") + "' (" +
                                      xantest::causeText(ENOSPC) + ").");
    }
    // After a failed flush, close fails as well, and failure() keeps the errno from that flush.
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(writer.failure(), ENOSPC);

    R_Writer closing(full.file("b.err"));
    ASSERT_TRUE(closing.open());
    R_writeInt(closing, 1);
    // Nothing is flushed before close here, so close itself writes the pending int and reports the
    // full disk.
    EXPECT_FALSE(closing.close());
}

// What a run appends must not go where a reader could never read from, nor wait for one.
TEST(RecordLayer, OpensRegularFilesOnlyAndFollowsNoDanglingLink)
{
    // The fifo and a symlink whose target is missing are the two non-regular paths made in the
    // fresh temporary directory.
    xantest::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(dir.file("target").c_str(), dir.file("dangling").c_str()), 0);
    // For a fifo, a directory and a dangling link, both append and open must refuse the path.
    for (char const* name : {"fifo", ".", "dangling"}) {
        SCOPED_TRACE(name);
        R_Writer appending(dir.file(name));
        EXPECT_FALSE(appending.append());
        R_Writer writing(dir.file(name));
        EXPECT_FALSE(writing.open());
    }
    // Refusing the dangling link must not create the file it points to.
    EXPECT_FALSE(std::filesystem::exists(dir.file("target")));
    // /dev/full is a character device that is not on every system, so it is checked only where it
    // exists.
    if (std::filesystem::exists("/dev/full")) {
        R_Writer device("/dev/full");
        EXPECT_FALSE(device.open());
    }
}
