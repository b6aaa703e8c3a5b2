/*
 * Checks that text written through otranstreambuf, or through OutputFileTranslator directly,
 * reaches the target file in the chosen encoding. eceEUC writes straight to the target through
 * stdio. The translating encodings (eceSJIS and eceUTF here) hold the text in an unnamed temporary
 * and convert it into the target only at finish() or destruction, so open, read-back and disk-full
 * errors surface there as KX_TranslateFileOpenException. The fixture clears the global UTF-8
 * intermediate switch around each test and checks that no named temporaries are left in its area.
 */
#include "frame/C_CmdArgs.h"
#include "i18n/KX_International.h"
#include "i18n/KX_TranslateException.h"
#include "i18n/OutputFileTranslator.h"
#include "i18n/otranstreambuf.h"

#include "I18nSetup.h"
#include "JapaneseSamples.h"
#include "support/CauseText.h"
#include "support/DamagedFile.h"
#include "support/FullFileSystem.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <ostream>

namespace {

using KI = KX_International;

// Writing the text to the target through each translating encoding and mode, the finish fails
// with the message.
void expectEveryTranslationFails(std::string const& target, std::string const& text,
                                 std::string const& message)
{
    // Only translating encodings are tried: they open a temporary rather than the target, so the
    // constructor succeeds and the failure shows up at finish(). Each encoding and mode pair is
    // traced, so a failure says which pair it was.
    for (auto encoding : {eceSJIS, eceUTF}) {
        for (auto mode : {OutputFileTranslator::Write, OutputFileTranslator::Append}) {
            SCOPED_TRACE(std::string(GetExtendedCharEncodingName(encoding)) + " " +
                         std::to_string(mode));
            otranstreambuf buffer(encoding, target.c_str(), mode);
            ASSERT_TRUE(buffer.is_open());
            std::ostream out(&buffer);
            out << text;
            // said stays empty when finish() returns, so the comparison below also fails and shows
            // the expected message. Any exception type other than KX_TranslateFileOpenException
            // escapes the test.
            std::string said;
            try {
                buffer.finish();
                ADD_FAILURE() << "no exception";
            } catch (KX_TranslateFileOpenException const& e) {
                said = e.what();
            }
            EXPECT_EQ(said, message);
        }
    }
}
using i18ntest::hex;

// The encodings the round-trip tests write in; eceInvalid is tested on its own as refused.
constexpr ExtendedCharEncoding writable[] = {eceNone,   eceEUC,    eceSJIS, eceOldJIS,
                                             eceNewJIS, eceNECJIS, eceUTF};

// Gives the bytes expected for samples::euc written in the encoding. eceNone leaves the internal
// EUC text as it is, and the others use the matching sample.
std::string written(ExtendedCharEncoding encoding)
{
    return encoding == eceNone ? samples::euc : samples::in(encoding);
}

// SetUp and TearDown both clear the UTF-8 intermediate, a global switch that one test turns on, so
// no test sees another's setting. TearDown also fails the test if any named temporary is left in
// the area.
class OutputFileTranslatorTest : public testing::Test {
protected:
    void SetUp() override { KI::UTF8_Intermediate(false); }
    void TearDown() override
    {
        KI::UTF8_Intermediate(false);
        EXPECT_EQ(area.temporaries(), 0);
    }

    // Writes text to the area's out file in one open, flush and finish. It fails the test if the
    // buffer does not open or the stream goes bad.
    void write(ExtendedCharEncoding encoding, OutputFileTranslator::Mode mode,
               std::string const& text)
    {
        otranstreambuf buffer(encoding, area.file("out").c_str(), mode);
        ASSERT_TRUE(buffer.is_open());
        std::ostream out(&buffer);
        out << text << std::flush;
        EXPECT_TRUE(out.good());
        buffer.finish();
    }

    i18ntest::TemporaryArea area;
};

}  // namespace

TEST_F(OutputFileTranslatorTest, WritesInternalTextInEveryEncoding)
{
    // Each encoding overwrites the same out file in Write mode, and no named temporary may remain
    // after any of them.
    for (auto encoding : writable) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        write(encoding, OutputFileTranslator::Write, samples::euc);
        EXPECT_EQ(hex(xantest::readFile(area.file("out"))), hex(written(encoding)));
        EXPECT_EQ(area.temporaries(), 0);
    }
}

TEST_F(OutputFileTranslatorTest, AppendsTheTranslatedTextAfterTheOldContent)
{
    for (auto encoding : writable) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        // The old content ends in a byte that is not valid text, so an exact match shows the old
        // bytes are kept and not run through the translation.
        xantest::writeFile(area.file("out"), "old\xFF\n");
        write(encoding, OutputFileTranslator::Append, samples::euc);
        EXPECT_EQ(hex(xantest::readFile(area.file("out"))), hex("old\xFF\n" + written(encoding)));
        // An empty append leaves the file as it was. On a removed file, an empty append still
        // creates the target, empty.
        write(encoding, OutputFileTranslator::Append, "");
        EXPECT_EQ(hex(xantest::readFile(area.file("out"))), hex("old\xFF\n" + written(encoding)));
        std::filesystem::remove(area.file("out"));
        write(encoding, OutputFileTranslator::Append, "");
        EXPECT_TRUE(std::filesystem::exists(area.file("out")));
    }
}

TEST_F(OutputFileTranslatorTest, LeavesATranslatedTargetUntouchedUntilTheEnd)
{
    xantest::writeFile(area.file("out"), "before");
    {
        otranstreambuf buffer(eceSJIS, area.file("out").c_str(), OutputFileTranslator::Write);
        std::ostream out(&buffer);
        out << samples::euc << std::flush;
        // After a flush the target still holds its old content, because the translated text is
        // converted into it only at finish().
        EXPECT_EQ(xantest::readFile(area.file("out")), "before");
        // The text waits in a file without a name.
        EXPECT_EQ(area.temporaries(), 0);
        buffer.finish();
    }
    EXPECT_EQ(hex(xantest::readFile(area.file("out"))), hex(samples::sjis));
    // Write mode with no text still empties the old target.
    write(eceSJIS, OutputFileTranslator::Write, "");
    EXPECT_EQ(xantest::readFile(area.file("out")), "");
}

TEST_F(OutputFileTranslatorTest, FinishesTheFileWhenDestroyedWithoutFinish)
{
    {
        // The buffer is destroyed without finish(), and the destructor must still translate and
        // write the text.
        otranstreambuf buffer(eceNewJIS, area.file("out").c_str(), OutputFileTranslator::Write);
        std::ostream out(&buffer);
        out << samples::euc;
    }
    EXPECT_EQ(hex(xantest::readFile(area.file("out"))), hex(samples::in(eceNewJIS)));
}

TEST_F(OutputFileTranslatorTest, ReportsATargetThatCannotBeWritten)
{
    // A path below a missing directory. The translating buffers still open, and finish() reports
    // ENOENT in the file-open message, leaving no temporary behind.
    std::string const target = area.file("no/such/file");
    expectEveryTranslationFails(
        target, "text", "Cannot open file: '" + target + "' (" + xantest::causeText(ENOENT) + ").");
    EXPECT_EQ(area.temporaries(), 0);
}

// The text waits in a temporary file that the end reads back: a read back that fails, at once,
// part way, or in the copy of a translation that is longer than its text, is told as the read
// failure it is, under the temporary's name, and an appended target keeps what it held.
TEST_F(OutputFileTranslatorTest, ATemporaryFileThatCannotBeReadBackIsToldAsARead)
{
    using Mode = OutputFileTranslator::Mode;
    std::string const text = samples::euc + samples::euc;
    // One byte past the text's length, so only a read that runs beyond the text itself meets the
    // damage; only the UTF append case uses it.
    long long const pastTheText = static_cast<long long>(text.size()) + 1;
    struct Case {
        ExtendedCharEncoding encoding;
        Mode mode;
        long long from;
    } const cases[] = {
        {eceSJIS, Mode::Write, 0},  {eceSJIS, Mode::Write, 5}, {eceSJIS, Mode::Append, 0},
        {eceSJIS, Mode::Append, 5}, {eceUTF, Mode::Write, 0},  {eceUTF, Mode::Write, 5},
        {eceUTF, Mode::Append, 0},  {eceUTF, Mode::Append, 5}, {eceUTF, Mode::Append, pastTheText},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(GetExtendedCharEncodingName(c.encoding)) + " mode " +
                     std::to_string(c.mode) + " from " + std::to_string(c.from));
        xantest::writeFile(area.file("out"), "old\n");
        otranstreambuf buffer(c.encoding, area.file("out").c_str(), c.mode);
        ASSERT_TRUE(buffer.is_open());
        std::ostream out(&buffer);
        out << text << std::flush;
        // The damage is set up after the flush, so the text is already in the temporary and only
        // the read back at finish() fails.
        xantest::DamagedFile const damaged(area.temporaryDirectory(), c.from);
        xantest::expectReadFailure([&] { buffer.finish(); }, area.temporaryDirectory());
        // In Append mode the failed finish must leave the old target content untouched.
        if (c.mode == Mode::Append) {
            EXPECT_EQ(xantest::readFile(area.file("out")), "old\n");
        }
    }
}

TEST_F(OutputFileTranslatorTest, AStraightTargetThatCannotBeOpenedRefusesEveryCharacter)
{
    // eceEUC opens the target itself. When that fails, is_open() is false, every write sets
    // badbit, and finish() returns without throwing, unlike the translating buffers.
    otranstreambuf buffer(eceEUC, area.file("no/such/file").c_str(), OutputFileTranslator::Write);
    EXPECT_FALSE(buffer.is_open());
    std::ostream out(&buffer);
    out << "x";
    EXPECT_TRUE(out.bad());
    buffer.finish();
}

TEST_F(OutputFileTranslatorTest, FlushingTheStreamLeavesTheFileToStdio)
{
    otranstreambuf buffer(eceEUC, area.file("out").c_str(), OutputFileTranslator::Write);
    std::ostream out(&buffer);
    // std::flush drains the stream buffer into the stdio FILE, whose own buffer is not flushed, so
    // the file stays empty until finish().
    out << "text" << std::flush;
    EXPECT_EQ(xantest::readFile(area.file("out")), "");
    buffer.finish();
    EXPECT_EQ(xantest::readFile(area.file("out")), "text");
}

TEST_F(OutputFileTranslatorTest, ReportsAFailedWrite)
{
    xantest::FullFileSystem const full;
    if (!full.unavailable().empty())
        GTEST_SKIP() << full.unavailable();
    otranstreambuf buffer(eceEUC, full.file("out").c_str(), OutputFileTranslator::Write);
    ASSERT_TRUE(buffer.is_open());
    std::ostream out(&buffer);
    // Enough bytes that the write fails on the full file system during output, setting badbit;
    // finish() then throws.
    out << std::string(10000, 'x');
    EXPECT_TRUE(out.bad());
    EXPECT_THROW(buffer.finish(), KX_TranslateFileOpenException);
}

// The translation reads its copy on after the first write failed, and each read clears errno: the
// cause is the failed write's.
TEST_F(OutputFileTranslatorTest, ATranslatedTargetThatFillsTheDiskNamesTheCause)
{
    xantest::FullFileSystem const full;
    if (!full.unavailable().empty())
        GTEST_SKIP() << full.unavailable();
    std::string const target = full.file("out");
    // A text of 100000 bytes, run through each translating encoding and mode, must report ENOSPC
    // in the message.
    expectEveryTranslationFails(
        target, std::string(100000, 'x'),
        "Cannot open file: '" + target + "' (" + xantest::causeText(ENOSPC) + ").");
}

// A pipe would hold the writer until someone reads it, a device or a directory takes no file, and
// a link to nowhere must not make one where it points.
TEST_F(OutputFileTranslatorTest, OpensNoTargetThatIsNotARegularFile)
{
    // A FIFO, a dangling symlink, a directory and a device are each refused by Open in both modes,
    // which returns nullptr.
    ASSERT_EQ(::mkfifo(area.file("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(area.file("nowhere"), area.file("dangling"));
    for (std::string const& target : {area.file("fifo"), area.file("dangling"),
                                      area.temporaryDirectory(), std::string("/dev/null")}) {
        SCOPED_TRACE(target);
        for (auto mode : {OutputFileTranslator::Write, OutputFileTranslator::Append}) {
            OutputFileTranslator translator(eceEUC, mode);
            EXPECT_EQ(translator.Open(target.c_str()), nullptr);
        }
    }
    // Opening through the dangling link must not have created the file it points to.
    EXPECT_FALSE(std::filesystem::exists(area.file("nowhere")));
}

TEST_F(OutputFileTranslatorTest, WritesIntoACallersStreamAndLeavesItOpen)
{
    for (auto encoding : {eceEUC, eceSJIS, eceUTF}) {
        SCOPED_TRACE(GetExtendedCharEncodingName(encoding));
        std::FILE* file = std::fopen(area.file("stream").c_str(), "w");
        ASSERT_NE(file, nullptr);
        // The temporary directory is passed explicitly here, as a KX_String in eceNone.
        KX_String const temporaries = KX_String::create(area.temporaryDirectory(), eceNone);
        OutputFileTranslator translator(encoding, temporaries, OutputFileTranslator::Write);
        // Connect returns the FILE to write to. For eceEUC the text is in the caller's file after
        // fflush. For the others the file stays empty until Disconnect writes the text translated
        // into it.
        std::FILE* current = translator.Connect(file);
        ASSERT_NE(current, nullptr);
        std::fputs(samples::euc.c_str(), current);
        std::fflush(file);
        EXPECT_EQ(xantest::readFile(area.file("stream")).empty(), encoding != eceEUC);
        // After Disconnect the translator holds no file, yet the caller's stream is still open and
        // writable, so the '!' lands after the translated text.
        translator.Disconnect();
        EXPECT_EQ(translator.GetFile(), nullptr);
        EXPECT_EQ(std::fputs("!", file), 1);
        std::fclose(file);
        EXPECT_EQ(hex(xantest::readFile(area.file("stream"))), hex(samples::in(encoding) + "!"));
    }
}

TEST_F(OutputFileTranslatorTest, UsesTheIntermediateInForceWhenTheFileEnds)
{
    // The text is written as UTF-8 while the intermediate is off, and the switch is turned on just
    // before finish(). Output equal to the input shows that finish() reads the held text with the
    // intermediate set at that moment.
    otranstreambuf buffer(eceUTF, area.file("out").c_str(), OutputFileTranslator::Write);
    std::ostream out(&buffer);
    out << samples::utf8;
    KI::UTF8_Intermediate(true);
    buffer.finish();
    EXPECT_EQ(hex(xantest::readFile(area.file("out"))), hex(samples::utf8));
}

TEST_F(OutputFileTranslatorTest, RefusesAnInvalidEncoding)
{
    // The invalid encoding is refused in the constructor, before the target file is created.
    EXPECT_THROW(otranstreambuf(eceInvalid, area.file("out").c_str(), OutputFileTranslator::Write),
                 KX_InvalidEncodingException);
    EXPECT_FALSE(std::filesystem::exists(area.file("out")));
}

TEST_F(OutputFileTranslatorTest, WritesInTheLocalEncodingByDefault)
{
    // Neither the named-file nor the FILE* constructor takes an encoding, so both must use the
    // local encoding set here. The FILE* buffer leaves the caller's file open after finish().
    xantest::ScopedGlobalState::setLocalEncoding(eceSJIS);
    {
        otranstreambuf buffer(area.file("named").c_str(), OutputFileTranslator::Write);
        std::ostream(&buffer) << samples::euc;
        buffer.finish();
    }
    std::FILE* file = std::fopen(area.file("stream").c_str(), "w");
    ASSERT_NE(file, nullptr);
    {
        otranstreambuf buffer(file);
        std::ostream(&buffer) << samples::euc;
        buffer.finish();
    }
    EXPECT_EQ(std::fputs("!", file), 1);
    std::fclose(file);
    EXPECT_EQ(hex(xantest::readFile(area.file("named"))), hex(samples::sjis));
    EXPECT_EQ(hex(xantest::readFile(area.file("stream"))), hex(samples::sjis + "!"));
}
