/*
 * Drives KX_International's three routes: string Translate, file-to-file Translate_File and
 * file-to-stream Output_File. Each runs over the encoding numbers listed in numbers() and must
 * give the same bytes. Failures must report which side could not be opened and write nothing to
 * the caller's stream. The fixture's TemporaryArea supplies the in and out files, and its
 * temporaries() count must end at zero.
 */
#include "i18n/KX_International.h"

#include "foundation/U_Exception.h"

#include "I18nSetup.h"
#include "JapaneseSamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using KI = KX_International;
using i18ntest::hex;

// One encoding to test: a trace label, the number passed to KX_International, and the
// ExtendedCharEncoding that samples::in turns into the expected bytes.
struct Numbered {
    char const* label;
    unsigned number;
    ExtendedCharEncoding kind;
};

// Every kind of number: Qt-only, shared, and in-house-only, the in-house Shift_JIS and EUC-JP
// included.
std::vector<Numbered> numbers()
{
    // The in-house numbers lie just after t, at t + 1 and t + 2; with a total of 20, t is 15 and
    // they are 16 and 17.
    unsigned const t = KI::Total_Encodings() - 5;
    return {
        {"UTF-8", KI::UTF_8, eceUTF},           {"EUC-JP", KI::EUC_Japan, eceEUC},
        {"Shift_JIS", KI::Shift_JIS, eceSJIS},  {"Old JIS", KI::Old_JIS, eceOldJIS},
        {"New JIS", KI::New_JIS, eceNewJIS},    {"NEC JIS", KI::NEC_JIS, eceNECJIS},
        {"in-house Shift_JIS", t + 1, eceSJIS}, {"in-house EUC-JP", t + 2, eceEUC},
    };
}

// The result starts with text of its own, which every route must replace.
std::string translated(std::string const& text, unsigned from, unsigned to)
{
    std::string out = "left over";
    EXPECT_TRUE(KI::Translate(text, out, from, to));
    return out;
}

class TranslationFacadeTest : public testing::Test {
protected:
    i18ntest::TemporaryArea area;

    // Writes the text to "in", converts it to "out" on disk and reads the result back; the same
    // names serve every call, so each call overwrites the last one's files.
    std::string throughFile(std::string const& text, unsigned from, unsigned to)
    {
        xantest::writeFile(area.file("in"), text);
        EXPECT_TRUE(KI::Translate_File(area.file("in"), area.file("out"), from, to));
        return xantest::readFile(area.file("out"));
    }

    // Like throughFile, except that Output_File sends the converted bytes into a string stream
    // instead of a file.
    std::string throughStream(std::string const& text, unsigned from, unsigned to)
    {
        xantest::writeFile(area.file("in"), text);
        std::ostringstream out;
        EXPECT_TRUE(KI::Output_File(area.file("in"), out, from, to));
        return out.str();
    }
};

}  // namespace

TEST_F(TranslationFacadeTest, ConvertsFromUtf8IntoEveryEncoding)
{
    for (auto const& n : numbers()) {
        SCOPED_TRACE(n.label);
        std::string const expected = samples::in(n.kind);
        EXPECT_EQ(hex(translated(samples::utf8, KI::UTF_8, n.number)), hex(expected));
        EXPECT_EQ(hex(throughFile(samples::utf8, KI::UTF_8, n.number)), hex(expected));
        EXPECT_EQ(hex(throughStream(samples::utf8, KI::UTF_8, n.number)), hex(expected));
    }
    // Checked once after the loop: no route may leave a temporary translation file behind, for any
    // of the numbers.
    EXPECT_EQ(area.temporaries(), 0);
}

TEST_F(TranslationFacadeTest, RoundTripsBetweenEveryPairOfEncodings)
{
    for (auto const& a : numbers()) {
        for (auto const& b : numbers()) {
            SCOPED_TRACE(std::string(a.label) + " to " + std::string(b.label));
            // Half-width characters survive only if both encodings keep them; otherwise the way
            // back to UTF-8 yields their full-width forms.
            bool const halfWidthKept =
                samples::keepsHalfWidth(a.kind) && samples::keepsHalfWidth(b.kind);
            std::string const expected = halfWidthKept ? samples::utf8 : samples::utf8FullWidth;
            std::string const inA = samples::in(a.kind);
            std::string const inB = translated(inA, a.number, b.number);
            EXPECT_EQ(hex(translated(inB, b.number, KI::UTF_8)), hex(expected));
            std::string const fileB = throughFile(inA, a.number, b.number);
            // The file route must give exactly the string route's bytes; the stream route then
            // takes those bytes back to UTF-8.
            EXPECT_EQ(hex(fileB), hex(inB));
            EXPECT_EQ(hex(throughStream(fileB, b.number, KI::UTF_8)), hex(expected));
        }
    }
    EXPECT_EQ(area.temporaries(), 0);
}

TEST_F(TranslationFacadeTest, ReportsTheSideThatCouldNotBeOpened)
{
    xantest::writeFile(area.file("in"), samples::euc);
    for (auto const& n : numbers()) {
        SCOPED_TRACE(n.label);
        // Both flags start true so the test can see the call clear them. A missing source clears
        // sourceOpened. A destination in a missing folder leaves sourceOpened true and clears
        // destinationOpened.
        bool sourceOpened = true;
        bool destinationOpened = true;
        EXPECT_FALSE(KI::Translate_File(area.file("missing"), area.file("out"), KI::EUC_Japan,
                                        n.number, sourceOpened, destinationOpened));
        EXPECT_FALSE(sourceOpened);
        sourceOpened = true;
        EXPECT_FALSE(KI::Translate_File(area.file("in"), area.file("no/such"), KI::EUC_Japan,
                                        n.number, sourceOpened, destinationOpened));
        EXPECT_TRUE(sourceOpened);
        EXPECT_FALSE(destinationOpened);
    }
    EXPECT_EQ(area.temporaries(), 0);
}

TEST_F(TranslationFacadeTest, PassesOnAMissingTemporaryDirectory)
{
    xantest::writeFile(area.file("in"), samples::euc);
    // BRIXPPTEMPFILES names a regular file, so no temporary can be made there; the failure must
    // come out as U_UserException, with no output file written.
    xantest::ScopedEnv noTemporaries("BRIXPPTEMPFILES", area.file("in"));
    bool sourceOpened = true;
    bool destinationOpened = true;
    EXPECT_THROW(KI::Translate_File(area.file("in"), area.file("out"), KI::EUC_Japan, KI::Old_JIS,
                                    sourceOpened, destinationOpened),
                 U_UserException);
    EXPECT_FALSE(std::filesystem::exists(area.file("out")));
}

TEST_F(TranslationFacadeTest, FallsBackToTheInHouseSetOnlyForSharedNumbers)
{
    std::string out;
    // Number 0 gets no fallback and the call returns false, whereas the shared Shift_JIS and
    // EUC-JP numbers convert.
    EXPECT_FALSE(KI::Translate("x", out, KI::UTF_8, 0));
    EXPECT_TRUE(KI::Translate(samples::sjis, out, KI::Shift_JIS, KI::EUC_Japan));
    EXPECT_EQ(hex(out), hex(samples::euc));
}

TEST_F(TranslationFacadeTest, WritesNothingWhenTheFirstOfTwoStepsFails)
{
    // Both pairs convert in two steps; with a missing source the first step fails, so the stream
    // stays empty and no temporary remains.
    for (auto const& [from, to] :
         {std::pair{KI::EUC_Japan, KI::Old_JIS}, std::pair{KI::New_JIS, KI::UTF_8}}) {
        std::ostringstream out;
        EXPECT_FALSE(KI::Output_File(area.file("missing"), out, from, to));
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(area.temporaries(), 0);
    }
}

TEST_F(TranslationFacadeTest, RemovesTheTemporaryFileWhenTheStreamThrows)
{
    xantest::writeFile(area.file("in"), samples::euc);
    // A stream buffer that takes nothing: the caller's stream fails at the first character.
    struct Refusing : std::streambuf {
    } refusing;
    for (auto const& [from, to] :
         {std::pair{KI::EUC_Japan, KI::Old_JIS}, std::pair{KI::New_JIS, KI::UTF_8}}) {
        // A new ostream for each pair, since the previous one was left in a failed state by its
        // throw.
        std::ostream out(&refusing);
        // With badbit in the exception mask the refused write throws ios_base::failure out of
        // Output_File; the temporary count then shows cleanup ran during unwinding.
        out.exceptions(std::ios::badbit);
        EXPECT_THROW(KI::Output_File(area.file("in"), out, from, to), std::ios_base::failure);
        EXPECT_EQ(area.temporaries(), 0);
    }
}

TEST_F(TranslationFacadeTest, CopiesForANumberBeyondEveryEncoding)
{
    std::string out;
    testing::internal::CaptureStdout();
    // Total_Encodings() + 1 matches no encoding, so the source is reported as eceInvalid and the
    // bytes are copied to out unchanged.
    EXPECT_TRUE(KI::Translate(samples::euc, out, KI::Total_Encodings() + 1, KI::Old_JIS));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Translation for invalid encodings: eceInvalid to eceOldJIS, performing binary "
              "copy.\n");
    EXPECT_EQ(out, samples::euc);
}
