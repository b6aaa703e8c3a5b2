/*
 * Tests the Qt-based conversions of KX_International_COTS on strings, whole files, files copied
 * onto streams, line streams and Unicode string values. Each conversion goes through one shared
 * registry instance built once with a plug-in directory that does not exist. The checks pin down
 * each call's result on success and what happens with encoding 0 or an encoding without a codec:
 * bytes are copied unchanged or nothing is produced, and false is returned. They also fix which
 * side a file failure is charged to and how a character cut off at a file's end is marked.
 */
#include "i18n/KX_International.h"
#include "i18n/KX_International_COTS.h"

#include "I18nSetup.h"
#include "JapaneseSamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using KI = KX_International;
using i18ntest::hex;

// Built once and shared by every test, since each construction appends its entries to the global
// encoding table.
KX_International_COTS const& cots()
{
    static KX_International_COTS const registry{U_String("/nonexistent")};
    return registry;
}

// Sets the global command line for the test's length and gives a temporary directory for its
// files.
class QtConversionTest : public testing::Test {
protected:
    i18ntest::GlobalCommandLine global;
    xantest::TempDir dir;
};

}  // namespace

TEST_F(QtConversionTest, TranslatesStringsBetweenCodecs)
{
    std::string out;
    EXPECT_TRUE(cots().Translate(samples::utf8, out, KI::UTF_8, KI::EUC_Japan));
    EXPECT_EQ(hex(out), hex(samples::euc));
    EXPECT_TRUE(cots().Translate(samples::sjis, out, KI::Shift_JIS, KI::UTF_8));
    EXPECT_EQ(hex(out), hex(samples::utf8));
    // Equal encodings copy bytes unchanged, even bytes that are not valid UTF-8. Encoding 0 on
    // either side returns false but still leaves the input in out.
    EXPECT_TRUE(cots().Translate("\xFF", out, KI::UTF_8, KI::UTF_8));
    EXPECT_EQ(out, "\xFF");
    EXPECT_FALSE(cots().Translate("abc", out, 0, KI::UTF_8));
    EXPECT_EQ(out, "abc");
    EXPECT_FALSE(cots().Translate("abc", out, KI::UTF_8, 0));
    EXPECT_EQ(out, "abc");
}

TEST_F(QtConversionTest, KeepsEveryByteOfAWideEncoding)
{
    std::string out;
    // UTF-16LE output holds zero bytes, so out must keep its full length of 4 and translate back
    // to the same two letters.
    EXPECT_TRUE(cots().Translate("ab", out, KI::UTF_8, KI::Encoding("UTF-16LE")));
    EXPECT_EQ(out, std::string("a\0b\0", 4));
    std::string back;
    EXPECT_TRUE(cots().Translate(out, back, KI::Encoding("UTF-16LE"), KI::UTF_8));
    EXPECT_EQ(back, "ab");
}

TEST_F(QtConversionTest, TranslatesFilesAndReportsWhichSideFailed)
{
    xantest::writeFile(dir.file("in"), samples::utf8);
    bool sourceOpened = false;
    bool destinationOpened = false;
    EXPECT_TRUE(cots().Translate_File(dir.file("in"), dir.file("out"), KI::UTF_8, KI::Shift_JIS,
                                      sourceOpened, destinationOpened));
    EXPECT_TRUE(sourceOpened && destinationOpened);
    EXPECT_EQ(hex(xantest::readFile(dir.file("out"))), hex(samples::sjis));

    // A missing source fails before the destination is made: sourceOpened is false,
    // destinationOpened stays true, and no out2 file exists.
    EXPECT_FALSE(cots().Translate_File(dir.file("missing"), dir.file("out2"), KI::UTF_8,
                                       KI::Shift_JIS, sourceOpened, destinationOpened));
    EXPECT_FALSE(sourceOpened);
    EXPECT_TRUE(destinationOpened);
    EXPECT_FALSE(std::filesystem::exists(dir.file("out2")));

    EXPECT_FALSE(cots().Translate_File(dir.file("in"), dir.file("no/such/dir"), KI::UTF_8,
                                       KI::Shift_JIS, sourceOpened, destinationOpened));
    EXPECT_TRUE(sourceOpened);
    EXPECT_FALSE(destinationOpened);

    // A write that fails on /dev/full is charged to the destination side.
    EXPECT_FALSE(cots().Translate_File(dir.file("in"), "/dev/full", KI::UTF_8, KI::Shift_JIS,
                                       sourceOpened, destinationOpened));
    EXPECT_FALSE(destinationOpened);
}

TEST_F(QtConversionTest, CopiesBytesForEqualOrInvalidEncodings)
{
    std::string const bytes("\xFF\x00\xFE", 3);
    xantest::writeFile(dir.file("in"), bytes);
    bool sourceOpened = false;
    bool destinationOpened = false;
    // Encoding 0 returns false yet copies the bytes, zero byte included, with both sides opened.
    // Equal encodings copy them and return true, for an empty file too.
    EXPECT_FALSE(cots().Translate_File(dir.file("in"), dir.file("zero"), 0, KI::UTF_8, sourceOpened,
                                       destinationOpened));
    EXPECT_TRUE(sourceOpened && destinationOpened);
    EXPECT_EQ(xantest::readFile(dir.file("zero")), bytes);
    EXPECT_TRUE(
        cots().Translate_File(dir.file("in"), dir.file("same"), KI::EUC_Japan, KI::EUC_Japan));
    EXPECT_EQ(xantest::readFile(dir.file("same")), bytes);
    xantest::writeFile(dir.file("empty"), "");
    EXPECT_TRUE(
        cots().Translate_File(dir.file("empty"), dir.file("copy"), KI::EUC_Japan, KI::EUC_Japan));
    EXPECT_EQ(xantest::readFile(dir.file("copy")), "");
}

TEST_F(QtConversionTest, ConvertsUtf8ToItselfThroughQt)
{
    // Unlike Translate on strings, Translate_File converts UTF-8 to itself through the codec, so
    // the invalid byte comes out as the three bytes expected below.
    xantest::writeFile(dir.file("in"),
                       "a\xFF"
                       "b");
    EXPECT_TRUE(cots().Translate_File(dir.file("in"), dir.file("out"), KI::UTF_8, KI::UTF_8));
    EXPECT_EQ(xantest::readFile(dir.file("out")),
              "a\xEF\xBF\xBD"
              "b");
}

TEST_F(QtConversionTest, WritesAFileOntoAStream)
{
    xantest::writeFile(dir.file("in"), samples::euc);
    std::ostringstream out;
    EXPECT_TRUE(cots().Output_File(dir.file("in"), out, KI::EUC_Japan, KI::UTF_8));
    EXPECT_EQ(hex(out.str()), hex(samples::utf8));

    std::string const big(5000, 'x');
    // A multibyte character after 5000 single bytes must still arrive whole.
    xantest::writeFile(dir.file("big"), big + samples::euc);
    std::ostringstream bigOut;
    EXPECT_TRUE(cots().Output_File(dir.file("big"), bigOut, KI::EUC_Japan, KI::UTF_8));
    EXPECT_EQ(bigOut.str(), big + samples::utf8);

    std::ostringstream copy;
    // Encoding 0 returns false but copies the bytes. A missing file writes nothing, and a stream
    // already bad makes the call fail.
    EXPECT_FALSE(cots().Output_File(dir.file("in"), copy, 0, KI::UTF_8));
    EXPECT_EQ(copy.str(), samples::euc);

    std::ostringstream missing;
    EXPECT_FALSE(cots().Output_File(dir.file("missing"), missing, KI::EUC_Japan, KI::UTF_8));
    EXPECT_EQ(missing.str(), "");

    std::ostringstream failed;
    failed.setstate(std::ios::badbit);
    EXPECT_FALSE(cots().Output_File(dir.file("in"), failed, KI::EUC_Japan, KI::UTF_8));
}

TEST_F(QtConversionTest, ReadsAndWritesLinesInAnotherEncoding)
{
    {
        KX_International_COTS::Output_Stream out;
        // Start takes the file's encoding first and then the encoding of the text given, so here
        // UTF-8 lines are written as Shift_JIS. Each Write_Line adds a newline, and the file is
        // complete once out is destroyed at the end of the block.
        ASSERT_TRUE(out.Start(dir.file("lines"), KI::Shift_JIS, KI::UTF_8));
        out.Write_Line(samples::utf8);
        out.Write_Line("");
        out.Write_Line("end");
        KX_International_COTS::Output_Stream unopened;
        EXPECT_FALSE(unopened.Start(dir.file("no/dir"), KI::Shift_JIS, KI::UTF_8));
    }
    EXPECT_EQ(hex(xantest::readFile(dir.file("lines"))), hex(samples::sjis + "\n\nend\n"));

    // With or without a final newline, a CRLF line comes back without its CR and the last line is
    // still read. The call after the last line returns false with the line emptied.
    for (std::string const ending : {"", "\n"}) {
        SCOPED_TRACE(hex(ending));
        xantest::writeFile(dir.file("in"), "a\r\nb" + ending);
        KX_International_COTS::Input_Stream in;
        ASSERT_TRUE(in.Start(dir.file("in"), KI::EUC_Japan, KI::EUC_Japan));
        std::string line;
        EXPECT_TRUE(in.Get_Line(line));
        EXPECT_EQ(line, "a");
        EXPECT_TRUE(in.Get_Line(line));
        EXPECT_EQ(line, "b");
        EXPECT_FALSE(in.Get_Line(line));
        EXPECT_EQ(line, "");
    }
    KX_International_COTS::Input_Stream none;
    EXPECT_FALSE(none.Start(dir.file("missing"), KI::UTF_8, KI::UTF_8));
}

TEST_F(QtConversionTest, HoldsTextInUnicode)
{
    KX_International_COTS::String const a(samples::euc, KI::EUC_Japan);
    KX_International_COTS::String const b(samples::sjis, KI::Shift_JIS);
    // Text read from EUC-JP and from Shift_JIS compares equal once held in Unicode.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_EQ(a.Text(KI::UTF_8), samples::utf8);
    KX_International_COTS::String const astral("\xF0\x9F\x98\x80", KI::UTF_8);
    // A four-byte UTF-8 character has Length 2, so Length counts UTF-16 units.
    EXPECT_EQ(astral.Length(), 2);
    EXPECT_TRUE(KX_International_COTS::String().Is_Empty());
    EXPECT_TRUE(KX_International_COTS::String("a", KI::UTF_8) <
                KX_International_COTS::String("b", KI::UTF_8));
}

// EUC-JP 鏤拭 begins with the bytes of a UTF-8 byte-order mark; it must still be read as EUC-JP.
TEST_F(QtConversionTest, ReadsAFileInItsCodecWhateverItBeginsWith)
{
    std::string const euc = "\xEF\xBB\xBF\xA1";
    std::string const utf8 = "\xE9\x8F\xA4\xE6\x8B\xAD";
    xantest::writeFile(dir.file("in"), euc);
    EXPECT_TRUE(cots().Translate_File(dir.file("in"), dir.file("out"), KI::EUC_Japan, KI::UTF_8));
    EXPECT_EQ(hex(xantest::readFile(dir.file("out"))), hex(utf8));
    // The same file, read onto a stream and as lines, must decode the same way as Translate_File
    // did.
    std::ostringstream out;
    EXPECT_TRUE(cots().Output_File(dir.file("in"), out, KI::EUC_Japan, KI::UTF_8));
    EXPECT_EQ(hex(out.str()), hex(utf8));
    KX_International_COTS::Input_Stream lines;
    ASSERT_TRUE(lines.Start(dir.file("in"), KI::EUC_Japan, KI::UTF_8));
    std::string line;
    EXPECT_TRUE(lines.Get_Line(line));
    EXPECT_EQ(hex(line), hex(utf8));
}

TEST_F(QtConversionTest, MarksACharacterCutOffByTheEndOfTheFile)
{
    struct Case {
        char const* bytes;
        unsigned const* to;
        char const* expected;
    };
    Case const cases[] = {
        {"a\xE3\x81", &KI::EUC_Japan, "a?"},
        {"a\xE3\x81", &KI::UTF_8, "a\xEF\xBF\xBD"},
        {"a\xF0\x9F\x98", &KI::UTF_8, "a\xEF\xBF\xBD"},
        {"a\xE3\x81\x82", &KI::EUC_Japan, "a\xA4\xA2"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(hex(c.bytes) + "to " + KI::Name(*c.to));
        xantest::writeFile(dir.file("in"), c.bytes);
        // Translate_File returns true even when the last character is cut off. Into EUC-JP the
        // cut-off character becomes '?', into UTF-8 it becomes the three bytes shown, and a
        // complete character converts normally.
        EXPECT_TRUE(cots().Translate_File(dir.file("in"), dir.file("out"), KI::UTF_8, *c.to));
        EXPECT_EQ(hex(xantest::readFile(dir.file("out"))), hex(c.expected));
        // Onto a stream, equal encodings are copied byte for byte.
        std::string const streamed = *c.to == KI::UTF_8 ? c.bytes : c.expected;
        std::ostringstream out;
        EXPECT_TRUE(cots().Output_File(dir.file("in"), out, KI::UTF_8, *c.to));
        EXPECT_EQ(hex(out.str()), hex(streamed));
    }
}

TEST_F(QtConversionTest, ReportsASourceThatIsADirectoryAsUnreadable)
{
    // Both flags start true, so the test shows that a directory source sets sourceOpened false
    // while destinationOpened is left true.
    bool sourceOpened = true;
    bool destinationOpened = true;
    EXPECT_FALSE(cots().Translate_File(dir.path(), dir.file("out"), KI::UTF_8, KI::EUC_Japan,
                                       sourceOpened, destinationOpened));
    EXPECT_FALSE(sourceOpened);
    EXPECT_TRUE(destinationOpened);
    std::ostringstream out;
    EXPECT_FALSE(cots().Output_File(dir.path(), out, KI::UTF_8, KI::EUC_Japan));
    EXPECT_EQ(out.str(), "");
}

TEST_F(QtConversionTest, GivesNoTextForAnEncodingWithoutACodec)
{
    // Encoding 0 and Invalid_Encoding have no codec. A String built from them is empty, Text into
    // them gives nothing, and Start fails on either side. A stream that never started reads
    // nothing, clears the line and writes no file.
    unsigned const noCodec[] = {0, KI::Invalid_Encoding};
    xantest::writeFile(dir.file("in"), "abc\n");
    for (unsigned encoding : noCodec) {
        SCOPED_TRACE(encoding);
        KX_International_COTS::String const text("abc", encoding);
        EXPECT_TRUE(text.Is_Empty());
        EXPECT_EQ(KX_International_COTS::String("abc", KI::UTF_8).Text(encoding), "");
        KX_International_COTS::Input_Stream in;
        EXPECT_FALSE(in.Start(dir.file("in"), encoding, KI::UTF_8));
        EXPECT_FALSE(in.Start(dir.file("in"), KI::UTF_8, encoding));
        std::string line = "old";
        EXPECT_FALSE(in.Get_Line(line));
        EXPECT_EQ(line, "");
        KX_International_COTS::Output_Stream out;
        EXPECT_FALSE(out.Start(dir.file("out"), encoding, KI::UTF_8));
        EXPECT_FALSE(out.Start(dir.file("out"), KI::UTF_8, encoding));
        out.Write_Line("ignored");
        EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
    }
}
