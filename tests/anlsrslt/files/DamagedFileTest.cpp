/*
 * Feeds hand-built bytes to the file reader through readBytes, one table case at a time, and
 * checks three things for each: whether the file is accepted, how many diagnostics it yields, and
 * how what it writes to standard error begins. The two helpers build one whole record each, in the
 * current and the older layout, out of be words. The cases cover headers cut short, unknown tags,
 * records cut at the end, lengths past the file, nesting past its limit and older format ids.
 */
#include <gtest/gtest.h>

#include "ErrFilesTestSupport.h"

using namespace errtest;

namespace {

// Every read failure begins with caught. shortRead adds the short-read reason up to the errno
// text, which the cases leave unchecked because only a prefix is compared.
std::string const caught = "caught a R_ReadingException in getNextMessage().\n  reason: ";
std::string const shortRead = caught + "Problems reading binary file. errno (";

// A tag-8 record with a new location in a new file /s/a.c at 1:1, the number, and four zero words.
// These are the bytes newDiagnostic2(number, "/s/a.c", 1, 1) builds.
std::string diagnostic2(int number)
{
    return byte(8) + newLocation(0, newFile(0, "/s/a.c"), 1, 1) + be(number) + be(0) + be(0) +
           be(0) + be(0);
}

std::string message2(int number)
{
    return be(3) + be(1) + be(-1) + be(0) + be(number) + be(0) + be(0) + be(0) + be(0);
}

}  // namespace

// A file is read whole or not at all. The table gives, for each, the number of diagnostics of an
// accepted file or -1 for a refused one, and the beginning of what is written on standard error.
TEST(DamagedFile, EachDamageHasItsOutcome)
{
    diagtest::GlobalCommandLine global;
    xantest::TempDir dir;
    // The corrupt-file messages quote this path, so the expected text holds only if readBytes
    // writes the bytes here.
    std::string const name = dir.file("in.c.err");
    std::string const corrupt = caught + "Problems reading binary file '" + name + "': ";
    std::string manyFileChanges;
    // The index i % 3 cycles f0, f1 and f2, giving 20000 file changes before a single message.
    for (int i = 0; i < 20000; ++i) {
        manyFileChanges += be(1) + str2("/s/f" + std::to_string(i % 3) + ".h");
    }
    std::string deepLists =
        byte(8) + newLocation(0, newFile(0, "/s/a.c"), 1, 1) + be(5) + be(0) + be(0);
    // Each pass nests one more list level. 300 passes go past the 256 levels the expected message
    // names.
    for (int i = 0; i < 300; ++i) {
        deepLists += be(1) + byte(4) + be(1) + be(0) + be(5) + be(0) + be(0);
    }
    struct Case {
        char const* name;
        std::string bytes;
        int diagnostics;
        std::string errors;
    } const cases[] = {
        {"empty file", "", 0, ""},
        {"three bytes", std::string("\0\0\x93", 3), 0, ""},
        {"header only", header(0x9300), 0, ""},
        {"header word missing", be(0x9300), -1, ""},
        {"header word cut", be(0x9300) + std::string("\0\0", 2), -1, ""},
        {"one complete record", header(0x9300) + sessionStart() + diagnostic2(7), 1, ""},
        {"unknown tag", header(0x9300) + byte(3), -1, ""},
        {"tag 0", header(0x9300) + byte(0) + diagnostic2(7), -1, ""},
        {"last record cut short", header(0x9300) + diagnostic2(7) + diagnostic2(8).substr(0, 20),
         -1, shortRead},
        {"tag alone at the end", header(0x9300) + diagnostic2(7) + byte(8), -1, shortRead},
        {"session start skips its bytes", header(0x9300) + byte(1) + be(3) + "abc" + diagnostic2(7),
         1, ""},
        {"session start longer than the file", header(0x9300) + byte(1) + be(1000) + "abc", -1,
         corrupt + "session-start record longer than the rest of the file.\n"},
        {"location index out of sequence",
         header(0x9300) + byte(8) + newLocation(7, newFile(0, "/s/a.c"), 1, 1), -1,
         corrupt + "location index out of sequence.\n"},
        {"message lists nested too deep", header(0x9300) + deepLists, -1,
         corrupt + "nesting deeper than 256 levels.\n"},
        {"text longer than the file",
         header(0x9300) + byte(4) + byte(1) + newLocation(0, newFile(0, "/s/a.c"), 1, 1) +
             be(99999),
         -1, corrupt + "bad text length.\n"},
        {"older format", header(0x7900) + be(1) + str2("/s/a.c") + message2(5), 1, ""},
        {"older format ends after a file change", header(0x7900) + be(1) + str2("/s/a.c"), -1,
         shortRead},
        {"older format unknown tag", header(0x7900) + be(9), -1, ""},
        {"older format list parameter", header(0x7900) + message2(5).substr(0, 32) + be(1), -1, ""},
        {"older format many file changes", header(0x7800) + manyFileChanges + message2(5), 1, ""},
        {"older format negative text length", header(0x7900) + be(1) + be(-5), -1,
         caught + "Problems reading binary file '" + name + "': bad text length.\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        U_BPtr<M_InputFerrin> const input = readBytes(dir, c.bytes, "/s/a.c");
        std::string const errors = ::testing::internal::GetCapturedStderr();
        // An empty c.errors is a prefix of any text, so the next check demands that nothing at all
        // was written.
        EXPECT_EQ(errors.substr(0, c.errors.size()), c.errors);
        if (c.errors.empty()) {
            EXPECT_EQ(errors, "");
        }
        // A refused file gives an unset pointer. An accepted one is counted by the distance
        // between its diagnostic iterators.
        if (c.diagnostics < 0) {
            EXPECT_FALSE(input.isSet());
        } else {
            ASSERT_TRUE(input.isSet());
            EXPECT_EQ(input->getDiagEnd() - input->getDiagBegin(), c.diagnostics);
        }
    }
}
