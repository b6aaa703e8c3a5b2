/*
 * Tests InputFileTranslator and itranstreambuf, which let a reader take a file in any supported
 * encoding as EUC-JP, or as UTF-8 when the UTF-8 intermediate is on. For eceNone and eceEUC, and
 * for UTF-8 that is ASCII alone, the translator hands out the file itself. Otherwise it hands out
 * a translated copy with no name in the temporary directory, which the tests detect by comparing
 * device and inode. The temporary directory is counted after steps and at teardown, so a named
 * temporary left behind fails the test. Further tests cover reads that fail part way, copies that
 * cannot be made or written, pausing and resuming, and the buffer's put-back area.
 */
#include "foundation/U_Descriptor.h"
#include "i18n/InputFileTranslator.h"
#include "i18n/KX_International.h"
#include "i18n/KX_TranslateException.h"
#include "i18n/LosslessEucJp.h"
#include "i18n/itranstreambuf.h"

#include "I18nSetup.h"
#include "JapaneseSamples.h"
#include "support/CauseText.h"
#include "support/DamagedFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <istream>
#include <iterator>
#include <string>

namespace {

using KI = KX_International;
using i18ntest::hex;

// Reads byte by byte until EOF, which a read error also gives, so callers that care check ferror
// afterwards.
std::string readAll(std::FILE* file)
{
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text += static_cast<char>(c);
    return text;
}

// Reads the whole file through the stream buffer, after checking that it opened, so a test can
// compare the buffer's output with the translator's.
std::string readThroughBuffer(ExtendedCharEncoding encoding, std::string const& path)
{
    itranstreambuf buffer(encoding, path.c_str());
    EXPECT_TRUE(buffer.is_open());
    std::istream in(&buffer);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class InputFileTranslatorTest : public testing::Test {
protected:
    // The UTF-8 intermediate is process-wide, so every test starts and ends with it off, whatever
    // an earlier or failed test left.
    void SetUp() override { KI::UTF8_Intermediate(false); }
    void TearDown() override
    {
        KI::UTF8_Intermediate(false);
        // No named temporary may outlive any test.
        EXPECT_EQ(area.temporaries(), 0);
    }

    i18ntest::TemporaryArea area;
    // The translator takes the temporary directory as a KX_String with no encoding.
    KX_String directory() const { return KX_String::create(area.temporaryDirectory(), eceNone); }
};

// Whether the translator reads a copy of the file rather than the file itself: a copy has no name
// in the temporary directory to count.
bool readsACopy(std::FILE* file, std::string const& path)
{
    // Compares the open file's device and inode with the path's. A difference means another file
    // was handed out. A failed fstat or stat counts as no copy.
    struct stat read {};
    struct stat original {};
    return ::fstat(::fileno(file), &read) == 0 && ::stat(path.c_str(), &original) == 0 &&
           (read.st_dev != original.st_dev || read.st_ino != original.st_ino);
}

// The encodings a translator is expected to read. eceInvalid and the raw value 3 are left out and
// tried in RefusesAnInvalidEncoding.
constexpr ExtendedCharEncoding readable[] = {eceNone,   eceEUC,    eceSJIS, eceOldJIS,
                                             eceNewJIS, eceNECJIS, eceUTF};

}  // namespace

TEST_F(InputFileTranslatorTest, ReadsEveryEncodingAsEucJp)
{
    for (auto encoding : readable) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        // eceNone takes bytes as they are, so its input is already the EUC-JP sample.
        std::string const content = encoding == eceNone ? samples::euc : samples::in(encoding);
        xantest::writeFile(area.file("in"), content);
        // Where samples::keepsHalfWidth is false for the encoding, the expected EUC-JP is the
        // full-width sample.
        std::string const expected = samples::keepsHalfWidth(encoding) || encoding == eceNone
                                         ? samples::euc
                                         : samples::eucFullWidth;
        InputFileTranslator translator(encoding, directory());
        std::FILE* file = translator.Open(area.file("in").c_str(), false);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(hex(readAll(file)), hex(expected));
        bool const direct = encoding == eceNone || encoding == eceEUC;
        // Only eceNone and eceEUC read the original. Every other encoding reads an unnamed copy,
        // and neither leaves a name in the temporary directory, while open or after Close.
        EXPECT_EQ(readsACopy(file, area.file("in")), !direct);
        EXPECT_EQ(area.temporaries(), 0);
        translator.Close();
        EXPECT_EQ(area.temporaries(), 0);
        // Close removes only the copy: the input file stays.
        EXPECT_TRUE(std::filesystem::exists(area.file("in")));
        // The buffer must give the same bytes as the translator did.
        EXPECT_EQ(hex(readThroughBuffer(encoding, area.file("in"))), hex(expected));
    }
}

// Every ASCII byte comes back as it is from either conversion, so such a file needs no copy; one
// byte above ASCII anywhere, even past the first block of the look at the file, makes one.
TEST_F(InputFileTranslatorTest, ReadsAFileOfAsciiAloneWithoutACopy)
{
    // The loop stops at (1 << 20) + 1 bytes, cycling through every ASCII value, so the text runs
    // one byte past the first 1 MiB block.
    std::string ascii;
    while (ascii.size() <= (1u << 20))
        ascii += static_cast<char>(ascii.size() % 0x80);
    // The last case has (1 << 20) - 1 ASCII bytes followed by a three-byte UTF-8 character, so
    // that character straddles the 1 MiB mark.
    struct Case {
        char const* name;
        std::string content;
        // 1 when EUC-JP mode must copy. With the UTF-8 intermediate no file is copied.
        int copies;
    } const cases[] = {
        {"ascii", ascii, 0},
        {"empty", "", 0},
        {"character after the first block", ascii + "\u3042\n", 1},
        {"character across the first block's end", ascii.substr(0, (1u << 20) - 1) + "\u301C", 1},
    };
    // Each case runs with the intermediate off and then on. The fixture turns it off again at
    // teardown.
    for (bool const utf8Inside : {false, true}) {
        KI::UTF8_Intermediate(utf8Inside);
        for (auto const& row : cases) {
            // Both uses are read, since the use changes the EUC-JP bytes utf8ToEucJp gives.
            for (auto use : {EucJpUse::Text, EucJpUse::Name}) {
                SCOPED_TRACE(std::string(row.name) + (utf8Inside ? " in UTF-8" : " in EUC-JP"));
                xantest::writeFile(area.file("in"), row.content);
                // In UTF-8 mode the text comes back unchanged. Otherwise it comes back as
                // utf8ToEucJp makes it for the same use.
                std::string const expected =
                    utf8Inside ? row.content : utf8ToEucJp(row.content, use);
                InputFileTranslator translator(eceUTF, directory(), use);
                std::FILE* file = translator.Open(area.file("in").c_str(), false);
                ASSERT_NE(file, nullptr);
                EXPECT_EQ(readsACopy(file, area.file("in")), row.copies == 1 && !utf8Inside);
                EXPECT_TRUE(readAll(file) == expected);
                // Pause followed by Resume(true) must give the whole content again from the start.
                translator.Pause();
                file = translator.Resume(true);
                ASSERT_NE(file, nullptr);
                EXPECT_TRUE(readAll(file) == expected);
                translator.Close();
                EXPECT_EQ(area.temporaries(), 0);
            }
        }
    }
}

TEST_F(InputFileTranslatorTest, KeepsTheTranslatedCopyWhileTheBufferLives)
{
    xantest::writeFile(area.file("in"), samples::sjis);
    {
        // The buffer keeps its translated copy for its lifetime. The copy has no name, so the
        // count stays at zero while reading and after the block.
        itranstreambuf buffer(eceSJIS, area.file("in").c_str());
        // The copy has no name.
        EXPECT_EQ(area.temporaries(), 0);
        std::istream in(&buffer);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(hex(line), hex(samples::euc.substr(0, samples::euc.find('\n'))));
    }
    EXPECT_EQ(area.temporaries(), 0);
}

TEST_F(InputFileTranslatorTest, ReadsUtf8InTheUtf8IntermediateUnchanged)
{
    // With the intermediate on, UTF-8 input passes through the buffer byte for byte.
    KI::UTF8_Intermediate(true);
    xantest::writeFile(area.file("in"), samples::utf8);
    EXPECT_EQ(hex(readThroughBuffer(eceUTF, area.file("in"))), hex(samples::utf8));
}

TEST_F(InputFileTranslatorTest, OpensNothingForAMissingFileOrADirectory)
{
    // A missing file and the area's own directory fail to open under each encoding, through the
    // translator and the buffer alike, and leave no temporary.
    for (auto const& path : {area.file("missing"), area.path()}) {
        for (auto encoding : readable) {
            SCOPED_TRACE(path + " " + GetExtendedCharEncodingName(encoding));
            InputFileTranslator translator(encoding, directory());
            EXPECT_EQ(translator.Open(path.c_str(), false), nullptr);
            itranstreambuf buffer(encoding, path.c_str());
            EXPECT_FALSE(buffer.is_open());
            EXPECT_EQ(area.temporaries(), 0);
        }
    }
}

// A copy of a file that failed part way would pass for a shorter file, so the translation ends
// the run on it. A file read as it is goes to its reader, which sees the failure itself; a file
// held open by the caller is reported under the name the caller gives. (Once taken for a file
// that is not there, the run's own metric file read in a Japanese locale lost its records.)
TEST_F(InputFileTranslatorTest, AFileThatFailsPartWayIsNoShorterCopy)
{
    // A descriptor on the unreadable file is held for the whole loop to exercise the Open overload
    // that takes a caller's descriptor and a name for messages.
    U_Descriptor const held(::open(xantest::unreadableFile, O_RDONLY));
    ASSERT_GE(held.get(), 0);
    for (auto encoding : readable) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        InputFileTranslator translator(encoding, directory());
        // Encodings that take bytes as they are hand out the stream. The read error shows later as
        // EOF with ferror set, and the held descriptor comes back as it is.
        if (translator.takesBytesAsTheyAre()) {
            std::FILE* const file = translator.Open(xantest::unreadableFile, false);
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(std::fgetc(file), EOF);
            EXPECT_NE(std::ferror(file), 0);
            EXPECT_EQ(translator.Open(held.get(), "held.met"), held.get());
        } else {
            // The other encodings read the whole file to make the copy, so the failure surfaces in
            // Open. For the descriptor it is reported under the caller's name "held.met".
            xantest::expectReadFailure([&] { translator.Open(xantest::unreadableFile, false); });
            // After the failure the translator holds no file.
            EXPECT_EQ(translator.GetFile(), nullptr);
            xantest::expectReadFailure([&] { translator.Open(held.get(), "held.met"); },
                                       "held.met");
        }
        EXPECT_EQ(area.temporaries(), 0);
    }
}

// A read of the file to translate that fails without its errno (an unusual C library) failed all
// the same: its copy would pass for a shorter file as well.
TEST_F(InputFileTranslatorTest, AFileWhoseFailedReadLostItsErrnoIsNoShorterCopyEither)
{
    std::string const path = area.file("in.met");
    xantest::writeFile(path, samples::utf8 + samples::utf8);
    for (auto encoding : readable) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        InputFileTranslator translator(encoding, directory());
        // Encodings that take bytes as they are do not read the file in Open, so only the copying
        // ones are checked.
        if (translator.takesBytesAsTheyAre())
            continue;
        // The damage lasts for one pass of the loop, since the object is destroyed at its end.
        xantest::DamagedFile const damaged(path, 4, 0, 0);
        // Without an errno the failure must still be reported, under path.
        xantest::expectReadFailure([&] { translator.Open(path.c_str(), false); }, path);
        EXPECT_EQ(translator.GetFile(), nullptr);
        EXPECT_EQ(area.temporaries(), 0);
    }
}

// The message files are read through the buffer: the failure reaches a stream that lets it out,
// whether it comes from the translation or from the reading of the file itself.
TEST_F(InputFileTranslatorTest, ABufferOverAFileThatFailsPartWayPassesTheFailureOn)
{
    for (auto encoding : readable) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        xantest::expectReadFailure([&] {
            itranstreambuf buffer(encoding, xantest::unreadableFile);
            std::istream in(&buffer);
            // With badbit in the exception mask, the istream rethrows the failure it catches from
            // the buffer. Without it the stream would only set badbit and expectReadFailure would
            // see no failure.
            in.exceptions(std::ios::badbit);
            std::string line;
            std::getline(in, line);
        });
    }
}

TEST_F(InputFileTranslatorTest, RefusesAnInvalidEncoding)
{
    xantest::writeFile(area.file("in"), "x");
    // eceInvalid is accepted at construction and refused on Open, while the buffer refuses it in
    // its constructor.
    InputFileTranslator translator(eceInvalid, directory());
    EXPECT_THROW(translator.Open(area.file("in").c_str(), false), KX_InvalidEncodingException);
    EXPECT_THROW(itranstreambuf(eceInvalid, area.file("in").c_str()), KX_InvalidEncodingException);
    // The raw value 3, which names no known kind, is refused the same way.
    InputFileTranslator unknown(static_cast<ExtendedCharEncoding>(3), directory());
    EXPECT_THROW(unknown.Open(area.file("in").c_str(), false), KX_InvalidEncodingException);
}

TEST_F(InputFileTranslatorTest, ReportsACopyThatCannotBeMade)
{
    xantest::writeFile(area.file("in"), samples::sjis);
    // The Shift_JIS sample is above ASCII, so both eceSJIS and eceUTF need a copy.
    for (auto encoding : {eceSJIS, eceUTF}) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        // The temporary directory given does not exist, so the copy cannot be made. The message
        // names that directory with the ENOENT cause text.
        InputFileTranslator translator(encoding, KX_String::create(area.file("no/such"), eceNone));
        try {
            translator.Open(area.file("in").c_str(), false);
            FAIL() << "no exception";
        } catch (KX_TranslateFileOpenException const& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file: '" + area.file("no/such") + "' (" +
                                                 xantest::causeText(ENOENT) + ").");
            EXPECT_EQ(e.getStatus(), 10);
        }
    }
}

// A copy that the temporary directory cannot take whole (a file-size limit, a full disk) ends
// the run with the cause of the failed write, whichever encoding the copy is made from.
TEST_F(InputFileTranslatorTest, ACopyThatCannotBeWrittenIsReportedWithItsCause)
{
    struct Case {
        ExtendedCharEncoding encoding;
        std::string text;
    } const cases[] = {{eceSJIS, samples::sjis}, {eceUTF, samples::utf8}};
    for (Case const& c : cases) {
        SCOPED_TRACE(GetExtendedCharEncodingName(c.encoding));
        std::string content;
        // At least 64 KiB of text, so the copy outgrows the limit of 1024 set below.
        while (content.size() < 65536)
            content += c.text;
        xantest::writeFile(area.file("in"), content);
        InputFileTranslator translator(c.encoding, directory());
        try {
            // The limit is scoped inside the try, so it is lifted before the checks. The failed
            // write is reported with EFBIG against the temporary directory.
            xantest::FileSizeLimit const limit(1024);
            translator.Open(area.file("in").c_str(), false);
            ADD_FAILURE() << "no exception";
        } catch (KX_TranslateFileOpenException const& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file: '" + area.temporaryDirectory() +
                                                 "' (" + xantest::causeText(EFBIG) + ").");
            EXPECT_EQ(e.getStatus(), 10);
        }
        // After the failure the translator holds no file.
        EXPECT_EQ(translator.GetFile(), nullptr);
    }
}

TEST_F(InputFileTranslatorTest, PausesAndResumesFromTheStart)
{
    xantest::writeFile(area.file("in"), samples::sjis);
    InputFileTranslator translator(eceSJIS, directory());
    // One byte is read after Open so that Resume has a moved position to undo.
    std::FILE* file = translator.Open(area.file("in").c_str(), true);
    ASSERT_NE(file, nullptr);
    std::fgetc(file);
    translator.Pause();
    // Resume(true) starts at the first byte, so the whole EUC-JP sample comes back despite the
    // byte already taken.
    file = translator.Resume(true);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(hex(readAll(file)), hex(samples::euc));
    // Resuming an open file starts it again too.
    file = translator.Resume(true);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(hex(readAll(file)), hex(samples::euc));
    translator.Pause();
}

TEST_F(InputFileTranslatorTest, OpeningAgainLetsGoOfTheFileOpenedBefore)
{
    xantest::writeFile(area.file("in"), samples::sjis);
    for (auto encoding : readable) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        InputFileTranslator translator(encoding, directory());
        ASSERT_NE(translator.Open(area.file("in").c_str(), false), nullptr);
        // Opening again while the first file is open lets that file go. The second open still
        // reads the original or a copy by the same rule as the first.
        std::FILE* const again = translator.Open(area.file("in").c_str(), false);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(readsACopy(again, area.file("in")), encoding != eceNone && encoding != eceEUC);
        translator.Pause();
        // A failed Open after Pause returns null, and the count shows nothing named was left.
        EXPECT_EQ(translator.Open(area.file("missing").c_str(), false), nullptr);
        EXPECT_EQ(area.temporaries(), 0);
    }
}

TEST_F(InputFileTranslatorTest, ReadsInBlocksKeepingTenCharactersForPuttingBack)
{
    // 1024 bytes cycle through 0 to 250, and the last is set to 0xFF. The file adds another 0xFF
    // and 'z', so the 1024-byte read below ends on the first 0xFF and the next one lies past it.
    std::string content(1024, 'a');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i % 251);
    content[1023] = '\xFF';
    xantest::writeFile(area.file("in"), content +
                                            "\xFF"
                                            "z");
    itranstreambuf buffer(eceEUC, area.file("in").c_str());
    std::istream in(&buffer);
    std::string first(1024, '\0');
    in.read(first.data(), 1024);
    EXPECT_EQ(first, content);
    // peek returns 0xFF as an int rather than EOF, because a stream buffer gives bytes as unsigned
    // values.
    EXPECT_EQ(in.peek(), 0xFF);
    // Once the read has crossed into the next block, exactly ten ungets succeed. The eleventh
    // fails because only ten characters are kept back.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(in.unget()) << i;
    EXPECT_FALSE(in.unget());
    // clear resets the failbit the failed unget set, so the rest can be read.
    in.clear();
    std::string rest(std::istreambuf_iterator<char>(in), {});
    // Reading resumes ten bytes back, at 1024 - 10 = 1014.
    EXPECT_EQ(rest, content.substr(1014) +
                        "\xFF"
                        "z");
}

TEST_F(InputFileTranslatorTest, EndsAtAnExactBlock)
{
    // An empty file and a file of exactly 1024 bytes both end with no byte lost or added at the
    // boundary.
    xantest::writeFile(area.file("empty"), "");
    EXPECT_EQ(readThroughBuffer(eceEUC, area.file("empty")), "");
    xantest::writeFile(area.file("block"), std::string(1024, 'b'));
    EXPECT_EQ(readThroughBuffer(eceEUC, area.file("block")), std::string(1024, 'b'));
}

TEST_F(InputFileTranslatorTest, PutsBackTheLastTenCharactersAtTheEnd)
{
    // 1030 letters run A to Z repeatedly. After reading to the end, ten ungets reach 1030 - 10 =
    // 1020 and an eleventh fails.
    std::string content(1030, '\0');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>('A' + i % 26);
    xantest::writeFile(area.file("in"), content);
    itranstreambuf buffer(eceEUC, area.file("in").c_str());
    std::istream in(&buffer);
    std::string const whole(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(whole, content);
    in.clear();
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(in.unget()) << i;
    EXPECT_FALSE(in.unget());
    in.clear();
    std::string const last(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(last, content.substr(1020));
}
