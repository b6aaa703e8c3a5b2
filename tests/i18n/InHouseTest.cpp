/*
 * Tests the in-house Japanese encoding set: its fixed names, string translation that stops at the
 * first NUL, file translation to a path or a stream with the flags telling which side opened, and
 * line streams that write and read in another encoding. Each test builds the set from a command
 * line that names no product and works in its own temporary directory. Expected bytes come from
 * the shared Japanese samples and are compared as hex, so a failure shows each byte.
 */
#include "i18n/KX_International_In_House.h"

#include "frame/C_CmdArgs.h"

#include "I18nSetup.h"
#include "JapaneseSamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using InHouse = KX_International_In_House;
using i18ntest::hex;

// One command line serves every test. As a function-local static it is built on first use and
// lives until the process ends, so it outlives each fixture's set that refers to it.
C_CmdArgs const& anyCommandLine()
{
    static C_CmdArgs const args("not a product");
    return args;
}

class InHouseTest : public testing::Test {
protected:
    InHouse set{anyCommandLine()};
    xantest::TempDir dir;
};

}  // namespace

TEST_F(InHouseTest, NamesItsFiveEncodingsExactly)
{
    // Names match only exactly: a different case or a trailing space gives Invalid, and the name
    // given for Invalid is not accepted as a name either.
    EXPECT_EQ(set.Total_Encodings(), 5u);
    EXPECT_EQ(set.Encoding("Shift_JIS"), InHouse::ShiftJIS);
    EXPECT_EQ(set.Encoding("NEC-JIS-version-1978"), InHouse::NECJIS);
    EXPECT_EQ(set.Encoding("New-JIS-X-0208-version-1983"), InHouse::NewJIS);
    EXPECT_EQ(set.Encoding("shift_jis"), InHouse::Invalid);
    EXPECT_EQ(set.Encoding("EUC-JP "), InHouse::Invalid);
    EXPECT_EQ(set.Encoding("<invalid>"), InHouse::Invalid);
    EXPECT_EQ(InHouse::Name(InHouse::OldJIS), "Old-JIS-C-6226-version-1978");
    EXPECT_EQ(InHouse::Name(InHouse::Invalid), "<invalid>");
}

TEST_F(InHouseTest, TranslatesStringsUpToTheFirstNul)
{
    std::string out;
    EXPECT_TRUE(InHouse::Translate(samples::sjis, out, InHouse::ShiftJIS, InHouse::EUCJP));
    EXPECT_EQ(hex(out), hex(samples::euc));
    // The five-byte string has a NUL in the middle. Translation stops there, so only the first
    // character comes back.
    std::string const withNul("\x82\xA0\0\x82\xA0", 5);
    out.clear();
    EXPECT_TRUE(InHouse::Translate(withNul, out, InHouse::ShiftJIS, InHouse::EUCJP));
    EXPECT_EQ(out, "\xA4\xA2");
    // With Invalid on both sides the whole string, NUL and all, is copied, and the call still
    // returns true.
    EXPECT_TRUE(InHouse::Translate(withNul, out, InHouse::Invalid, InHouse::Invalid));
    EXPECT_EQ(out, withNul);
}

TEST_F(InHouseTest, TranslatesFilesOrCopiesTheirBytes)
{
    xantest::writeFile(dir.file("in"), samples::euc);
    bool sourceOpened = false;
    bool destinationOpened = false;
    // Both flags are out-parameters that each call sets.
    EXPECT_TRUE(InHouse::Translate_File(dir.file("in"), dir.file("out"), InHouse::EUCJP,
                                        InHouse::NECJIS, sourceOpened, destinationOpened));
    EXPECT_TRUE(sourceOpened && destinationOpened);
    EXPECT_EQ(hex(xantest::readFile(dir.file("out"))), hex(samples::in(eceNECJIS)));

    // An invalid source encoding makes the call return false even though both files open and the
    // bytes are copied unchanged.
    EXPECT_FALSE(InHouse::Translate_File(dir.file("in"), dir.file("copy"), InHouse::Invalid,
                                         InHouse::EUCJP, sourceOpened, destinationOpened));
    EXPECT_TRUE(sourceOpened && destinationOpened);
    EXPECT_EQ(xantest::readFile(dir.file("copy")), samples::euc);
    // The overload without the flags also succeeds when both encodings are the same.
    EXPECT_TRUE(
        InHouse::Translate_File(dir.file("in"), dir.file("same"), InHouse::EUCJP, InHouse::EUCJP));

    // A missing source leaves sourceOpened false and no destination is created, so the source is
    // opened first.
    EXPECT_FALSE(InHouse::Translate_File(dir.file("missing"), dir.file("none"), InHouse::EUCJP,
                                         InHouse::ShiftJIS, sourceOpened, destinationOpened));
    EXPECT_FALSE(sourceOpened);
    EXPECT_FALSE(std::filesystem::exists(dir.file("none")));

    // Writing to /dev/full fails for lack of space. The call reports that as the destination not
    // opened, while the source was.
    EXPECT_FALSE(InHouse::Translate_File(dir.file("in"), "/dev/full", InHouse::EUCJP,
                                         InHouse::ShiftJIS, sourceOpened, destinationOpened));
    EXPECT_TRUE(sourceOpened);
    EXPECT_FALSE(destinationOpened);
}

TEST_F(InHouseTest, ReportsADirectoryAsAnUnreadableSource)
{
    struct Case {
        InHouse::KX_Encoding from;
        InHouse::KX_Encoding to;
    };
    Case const cases[] = {{InHouse::ShiftJIS, InHouse::EUCJP},
                          {InHouse::EUCJP, InHouse::EUCJP},
                          {InHouse::Invalid, InHouse::EUCJP}};
    for (auto const& c : cases) {
        SCOPED_TRACE(InHouse::Name(c.from) + " to " + InHouse::Name(c.to));
        // The flags start true so that the test sees the call clear sourceOpened.
        // destinationOpened stays true even though no output file is made.
        bool sourceOpened = true;
        bool destinationOpened = true;
        EXPECT_FALSE(InHouse::Translate_File(dir.path(), dir.file("out"), c.from, c.to,
                                             sourceOpened, destinationOpened));
        EXPECT_FALSE(sourceOpened);
        EXPECT_TRUE(destinationOpened);
        EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
        std::ostringstream out;
        // Output_File fails on a directory too and writes nothing to the stream, for each pair,
        // including the same encoding twice and Invalid.
        EXPECT_FALSE(InHouse::Output_File(dir.path(), out, c.from, c.to));
        EXPECT_EQ(out.str(), "");
    }
}

TEST_F(InHouseTest, WritesAFileOntoAStream)
{
    xantest::writeFile(dir.file("in"), samples::sjis);
    std::ostringstream out;
    EXPECT_TRUE(InHouse::Output_File(dir.file("in"), out, InHouse::ShiftJIS, InHouse::EUCJP));
    EXPECT_EQ(hex(out.str()), hex(samples::euc));
    std::ostringstream same;
    EXPECT_TRUE(InHouse::Output_File(dir.file("in"), same, InHouse::ShiftJIS, InHouse::ShiftJIS));
    EXPECT_EQ(same.str(), samples::sjis);
    std::ostringstream failed;
    // A stream already in a failed state makes Output_File return false.
    failed.setstate(std::ios::failbit);
    EXPECT_FALSE(InHouse::Output_File(dir.file("in"), failed, InHouse::ShiftJIS, InHouse::EUCJP));
    std::ostringstream missing;
    EXPECT_FALSE(
        InHouse::Output_File(dir.file("missing"), missing, InHouse::ShiftJIS, InHouse::EUCJP));
}

TEST_F(InHouseTest, WritesAndReadsLinesInAnotherEncoding)
{
    {
        // The block scope destroys the stream before the file is read back, and the check below
        // expects the whole content there.
        InHouse::Output_Stream out;
        ASSERT_TRUE(out.Start(dir.file("lines"), InHouse::ShiftJIS, InHouse::EUCJP));
        // Start takes the file's encoding first and the program's second. Write_Line converts the
        // EUC-JP sample to Shift_JIS and adds a line feed, and the empty line adds one more,
        // giving the Shift_JIS sample plus two line feeds.
        out.Write_Line(samples::euc);
        out.Write_Line("");
    }
    EXPECT_EQ(hex(xantest::readFile(dir.file("lines"))), hex(samples::sjis + "\n\n"));
    InHouse::Input_Stream in;
    ASSERT_TRUE(in.Start(dir.file("lines"), InHouse::ShiftJIS, InHouse::EUCJP));
    std::string line;
    // Get_Line drops the line feed and converts back to EUC-JP, so the first line equals the
    // sample's first line.
    EXPECT_TRUE(in.Get_Line(line));
    EXPECT_EQ(hex(line), hex(samples::euc.substr(0, samples::euc.find('\n'))));
    // The reads after the first take the rest of the sample and then the empty line written above.
    // A read past the end returns false.
    EXPECT_TRUE(in.Get_Line(line));
    EXPECT_TRUE(in.Get_Line(line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(in.Get_Line(line));
    InHouse::Input_Stream none;
    // Start on a missing file returns false.
    EXPECT_FALSE(none.Start(dir.file("missing"), InHouse::ShiftJIS, InHouse::EUCJP));
}
