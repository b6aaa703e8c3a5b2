/*
 * Tests the byte sources and destinations of the character streams. String sources stop at the end
 * of their text, and file sources read raw bytes as values 0 to 255 with -1 for the end. A file
 * source keeps a failed read as its Good and Cause state instead of printing it. Destinations
 * write the low byte of each char and ints in machine byte order. A file destination can also wrap
 * a stream it does not own.
 */
#include "i18n/CharStreams.h"

#include "support/DamagedFile.h"
#include "support/TestFiles.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

TEST(CharStreamsTest, StringSourceReadsUpToTheFirstNulAndStepsBack)
{
    StringSource empty;
    empty.Open(xstring());
    EXPECT_EQ(empty.Get(), -1);
    // Stepping back over an empty string must not make up a character out of the argument.
    empty.UnGet('x');
    EXPECT_EQ(empty.Get(), -1);

    StringSource ab;
    ab.Open(xstring("ab"));
    EXPECT_EQ(ab.Get(), 0x61);
    EXPECT_EQ(ab.Get(), 0x62);
    EXPECT_EQ(ab.Get(), -1);
    // UnGet steps back one position in the string instead of storing its argument: the 'z' is
    // ignored and the last character, 'b', comes back.
    ab.UnGet('z');
    EXPECT_EQ(ab.Get(), 0x62);

    StringSource high;
    high.Open(xstring("\xFF"));
    // 0xFF must come back as 255 and not as -1, or a high byte would read as the end of input.
    EXPECT_EQ(high.Get(), 255);
    high.Close();
    EXPECT_EQ(high.Get(), -1);
}

TEST(CharStreamsTest, StringDestinationLeavesTheStartingStringUnchanged)
{
    xstring const start("start:");
    StringDestination destination;
    destination.Open(start);
    destination.PutChar(0x1A4);
    destination.PutString(xstring("end"));
    destination.PutInt(7);
    EXPECT_STREQ(start.c_str(), "start:");
    EXPECT_STREQ(destination.Result().c_str(),
                 "start:\xA4"
                 "end");
}

TEST(CharStreamsTest, FileSourceReadsEveryByteAndTakesBackTheLast)
{
    xantest::TempDir dir;
    xantest::writeFile(dir.file("in"), "\xFF\x01");
    FileSource source;
    ASSERT_TRUE(source.Open(xstring(dir.file("in").c_str())));
    EXPECT_EQ(source.Get(), 255);
    source.UnGet('\xFF');
    EXPECT_EQ(source.Get(), 255);
    EXPECT_EQ(source.Get(), 1);
    EXPECT_EQ(source.Get(), -1);
    // Two steps back after the end give back both bytes in their order, so the source can take
    // back more than one character.
    source.UnGet('\x01');
    source.UnGet('\xFF');
    EXPECT_EQ(source.Get(), 255);
    EXPECT_EQ(source.Get(), 1);
    EXPECT_EQ(source.Get(), -1);
    source.Close();
    EXPECT_EQ(source.Get(), -1);
}

TEST(CharStreamsTest, FileSourceOfAMissingFileOrADirectoryReadsAsEmptyWithoutAMessage)
{
    xantest::TempDir dir;
    for (auto const& path : {dir.file("missing"), dir.path()}) {
        SCOPED_TRACE(path);
        FileSource source;
        testing::internal::CaptureStderr();
        // Open fails on a directory as on a missing file, and the source is left reading nothing.
        EXPECT_FALSE(source.Open(xstring(path.c_str())));
        EXPECT_EQ(source.Get(), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// A failed read ends the input as the end of the file would; the source keeps it with its cause,
// for its reader to report, and says nothing itself. The next file opened starts afresh.
TEST(CharStreamsTest, FileSourceRemembersTheReadThatFailedWithItsCause)
{
    xantest::TempDir dir;
    xantest::writeFile(dir.file("in"), "a");
    FileSource source;
    testing::internal::CaptureStderr();
    // The unreadable file opens, so the failure shows only at the first read.
    ASSERT_TRUE(source.Open(xstring(xantest::unreadableFile)));
    EXPECT_TRUE(source.Good());
    EXPECT_EQ(source.Get(), -1);
    EXPECT_EQ(source.Get(), -1);
    // Good turns false and Cause is set only after Close, not at the failed Get.
    source.Close();
    EXPECT_FALSE(source.Good());
    EXPECT_EQ(source.Cause(), EIO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Reopening clears the cause, so one file's failure does not follow to the next.
    ASSERT_TRUE(source.Open(xstring(dir.file("in").c_str())));
    EXPECT_EQ(source.Get(), 'a');
    EXPECT_EQ(source.Get(), -1);
    EXPECT_TRUE(source.Good());
    EXPECT_EQ(source.Cause(), 0);
}

// A read that fails without its errno (an unusual C library) failed all the same: the source tells
// it with a cause, for its reader not to take the bytes before it for the whole file.
TEST(CharStreamsTest, FileSourceTellsAReadWhoseErrnoWasLostAsAFailure)
{
    xantest::TempDir dir;
    std::string const path = dir.file("in");
    xantest::writeFile(path, "ab");
    FileSource source;
    ASSERT_TRUE(source.Open(xstring(path.c_str())));
    {
        // The read fails only while damaged is in scope, after Open has succeeded.
        xantest::DamagedFile const damaged(path, 0, 0, 0);
        EXPECT_EQ(source.Get(), -1);
    }
    EXPECT_FALSE(source.Good());
    EXPECT_EQ(source.Cause(), EIO);
}

TEST(CharStreamsTest, FileDestinationWritesBytesTextAndMachineInts)
{
    xantest::TempDir dir;
    FileDestination destination;
    ASSERT_TRUE(destination.Open(xstring(dir.file("out").c_str())));
    // Only the low byte of the value is written: 0x141 gives 0x41, 'A'.
    destination.PutChar(0x141);
    destination.PutString(xstring(""));
    destination.PutString(xstring("bc"));
    // The int is written in machine byte order: on a little-endian host 0x64636261 gives a, b, c,
    // d.
    destination.PutInt(0x64636261);
    destination.Close();
    EXPECT_TRUE(destination.Good());
    EXPECT_EQ(xantest::readFile(dir.file("out")), "Abcabcd");
}

TEST(CharStreamsTest, FileDestinationReportsAFailedWrite)
{
    // Writes to /dev/full fail for lack of space; buffered output may fail only when it is flushed
    // at Close, which is why Good is checked after it.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    FileDestination destination;
    ASSERT_TRUE(destination.Connect(full));
    destination.PutString(xstring("text"));
    destination.Close();
    EXPECT_FALSE(destination.Good());
}

TEST(CharStreamsTest, FileDestinationLeavesAConnectedStreamOpen)
{
    xantest::TempDir dir;
    std::FILE* file = std::fopen(dir.file("out").c_str(), "w");
    {
        FileDestination destination;
        ASSERT_TRUE(destination.Connect(file));
        destination.PutChar('x');
        // Disconnect gives the stream back without closing it, which the fputc that follows
        // proves.
        destination.Disconnect();
        EXPECT_TRUE(destination.Good());
    }
    EXPECT_EQ(std::fputc('y', file), 'y');
    std::fclose(file);
    EXPECT_EQ(xantest::readFile(dir.file("out")), "xy");
    FileDestination none;
    EXPECT_FALSE(none.Connect(nullptr));
}
