/*
 * Tests the Japanese converters: Translate between EUC-JP, Shift_JIS and the three seven-bit JIS
 * variants, the readers shift2euc and seven2euc, and the code-point mappings jis2sjis and
 * sjis2jis. Each conversion runs from a StringSource into a StringDestination, and results are
 * compared as hex so a failure shows each byte. The cases cover round trips, where escapes go,
 * half-width voiced marks, the extension and user-defined rows against iconv's EUC-JP-MS,
 * Shift_JIS names that must come back as their bytes, characters cut off at the end, malformed
 * pairs and invalid encodings.
 */
#include "i18n/JapaneseConvert.h"

#include "I18nSetup.h"
#include "JapaneseSamples.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Converter = std::function<void(Source&, Destination&)>;

// The source is built from bytes.c_str(), a C string, so the input is only what comes before any
// NUL.
std::string run(Converter const& converter, std::string const& bytes)
{
    StringSource source;
    source.Open(xstring(bytes.c_str()));
    StringDestination destination;
    // The destination is opened on an empty string before the converter writes into it.
    destination.Open(xstring());
    converter(source, destination);
    return destination.Result().c_str();
}

std::string convert(std::string const& bytes, ExtendedCharEncoding from, ExtendedCharEncoding to)
{
    return run([from, to](Source& s, Destination& d) { Translate(s, d, from, to); }, bytes);
}

using i18ntest::hex;
using xantest::iconvText;

// The encodings converted among. eceNone and eceUTF appear only in the invalid-pair test below.
constexpr ExtendedCharEncoding japanese[] = {eceEUC, eceSJIS, eceOldJIS, eceNewJIS, eceNECJIS};

}  // namespace

TEST(JapaneseConvertTest, ConvertsTheSampleBetweenEveryPairOfEncodings)
{
    for (auto from : japanese) {
        for (auto to : japanese) {
            SCOPED_TRACE(std::string(GetExtendedCharEncodingName(from)) + " to " +
                         GetExtendedCharEncodingName(to));
            // Half width survives only when both sides keep it. Otherwise the target gets full
            // width: the EUC-JP full-width sample, its Shift_JIS conversion, or for the seven-bit
            // targets samples::in(to) either way.
            bool const halfWidthKept = samples::keepsHalfWidth(from) && samples::keepsHalfWidth(to);
            std::string const expected = halfWidthKept  ? samples::in(to)
                                         : to == eceEUC ? samples::eucFullWidth
                                         : to == eceSJIS
                                             ? convert(samples::eucFullWidth, eceEUC, eceSJIS)
                                             : samples::in(to);
            EXPECT_EQ(hex(convert(samples::in(from), from, to)), hex(expected));
        }
    }
}

TEST(JapaneseConvertTest, RoundTripsThroughEveryPairBackToTheStart)
{
    for (auto via1 : japanese) {
        for (auto via2 : japanese) {
            SCOPED_TRACE(std::string(GetExtendedCharEncodingName(via1)) + " then " +
                         GetExtendedCharEncodingName(via2));
            // The EUC-JP sample goes to via1, then to via2, then back. Full width replaces half
            // width once either step lacks it.
            std::string const there = convert(convert(samples::euc, eceEUC, via1), via1, via2);
            bool const halfWidthKept =
                samples::keepsHalfWidth(via1) && samples::keepsHalfWidth(via2);
            EXPECT_EQ(hex(convert(there, via2, eceEUC)),
                      hex(halfWidthKept ? samples::euc : samples::eucFullWidth));
        }
    }
}

TEST(JapaneseConvertTest, WritesTheEscapesOfEachSevenBitVariant)
{
    // One two-byte EUC character shows each variant's way into and out of two-byte mode. NewJIS
    // and OldJIS differ only in the escape in and share ESC ( J out, NECJIS uses ESC K and ESC H,
    // and Shift_JIS needs no escape.
    std::string const a = "\xA4\xA2";
    EXPECT_EQ(convert(a, eceEUC, eceNewJIS), "\x1B$B\x24\x22\x1B(J");
    EXPECT_EQ(convert(a, eceEUC, eceOldJIS), "\x1B$@\x24\x22\x1B(J");
    EXPECT_EQ(convert(a, eceEUC, eceNECJIS), "\x1BK\x24\x22\x1BH");
    EXPECT_EQ(convert(a, eceEUC, eceSJIS), "\x82\xA0");
}

TEST(JapaneseConvertTest, LeavesTwoByteModeBeforeALineFeed)
{
    // Two-byte mode is left before each line feed and entered again after it, so each line starts
    // in one-byte mode.
    EXPECT_EQ(convert("\x82\xA0\n\x82\xA2", eceSJIS, eceNewJIS),
              "\x1B$B\x24\x22\x1B(J\n\x1B$B\x24\x24\x1B(J");
}

TEST(JapaneseConvertTest, MergesVoicedMarksOnlyWhereTheKanaTakesThem)
{
    // A kana followed by a mark merges into one full-width character only where such a character
    // exists. Otherwise the kana and the mark are converted one by one.
    struct Case {
        char const* sjis;
        char const* jis;
    } const cases[] = {
        {"\xB6\xDE", "\x25\x2C"},          // ｶﾞ -> ガ
        {"\xB3\xDE", "\x25\x74"},          // ｳﾞ -> ヴ
        {"\xCA\xDF", "\x25\x51"},          // ﾊﾟ -> パ
        {"\xCA\xDE", "\x25\x50"},          // ﾊﾞ -> バ
        {"\xB1\xDE", "\x25\x22\x21\x2B"},  // ｱﾞ -> ア ゛
        {"\xB6\xDF", "\x25\x2B\x21\x2C"},  // ｶﾟ -> カ ゜
        {"\xDE", "\x21\x2B"},              // a lone mark
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(hex(c.sjis));
        EXPECT_EQ(hex(convert(c.sjis, eceSJIS, eceNewJIS)),
                  hex(std::string("\x1B$B") + c.jis + "\x1B(J"));
    }
    // EUC-JP's half-width bytes merge the same way, but Shift_JIS to EUC-JP keeps both half-width
    // characters as they are.
    EXPECT_EQ(hex(convert("\x8E\xB6\x8E\xDE", eceEUC, eceNewJIS)), hex("\x1B$B\x25\x2C\x1B(J"));
    EXPECT_EQ(hex(convert("\xB6\xDE", eceSJIS, eceEUC)), hex("\x8E\xB6\x8E\xDE"));
    // A kana followed by another kana or by ASCII is not merged. The ASCII follows the escape back
    // to one-byte mode.
    EXPECT_EQ(hex(convert("\x8E\xB6\x8E\xB1", eceEUC, eceNewJIS)),
              hex("\x1B$B\x25\x2B\x25\x22\x1B(J"));
    EXPECT_EQ(hex(convert("\x8E\xB6\x41", eceEUC, eceNewJIS)), hex("\x1B$B\x25\x2B\x1B(J\x41"));
}

TEST(JapaneseConvertTest, ConvertsTheExtensionAndUserDefinedRowsAsTheEucJpVariantOfCp932)
{
    // Skipped when the local iconv cannot convert between CP932 and EUC-JP-MS, the reference for
    // these rows.
    if (!xantest::iconvConverts("EUC-JP-MS", "CP932"))
        GTEST_SKIP() << "iconv converts no CP932 to EUC-JP-MS";
    int pairs = 0;
    int mismatches = 0;
    // Leads EB to EF: the other maker's selection of IBM extensions (ED, EE) and unassigned rows.
    for (int lead = 0xEB; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            // 0x7F is never a Shift_JIS trail byte.
            if (trail == 0x7F)
                continue;
            std::string const sjis{static_cast<char>(lead), static_cast<char>(trail)};
            std::string const euc = iconvText(sjis, "EUC-JP-MS", "CP932");
            // iconv is asked for the way back only for pairs it converted.
            std::string const back = euc.empty() ? "" : iconvText(euc, "CP932", "EUC-JP-MS");
            // A pair the variant leaves unassigned stays unconverted.
            bool const same =
                convert(sjis, eceSJIS, eceEUC) == (euc.empty() ? "?" : euc) &&
                (euc.empty() || (!back.empty() && convert(euc, eceEUC, eceSJIS) == back));
            pairs += euc.empty() ? 0 : 1;
            // Every mismatch is counted, but only the first ten are reported.
            if (!same && ++mismatches <= 10)
                ADD_FAILURE() << hex(sjis) << " " << hex(convert(sjis, eceSJIS, eceEUC)) << " "
                              << hex(euc);
        }
    }
    EXPECT_EQ(pairs, 1880 + 388 + 374);
    EXPECT_EQ(mismatches, 0);
    // Spot checks by their bytes in both directions, plus a user-defined pair and a pair with lead
    // ED.
    EXPECT_EQ(hex(convert("\xFB\xFC", eceSJIS, eceEUC)), hex("\x8F\xF4\xFB"));
    EXPECT_EQ(hex(convert("\x8F\xF4\xFB", eceEUC, eceSJIS)), hex("\xFB\xFC"));
    EXPECT_EQ(hex(convert("\xF0\x40\xF9\xFC", eceSJIS, eceEUC)), hex("\xF5\xA1\x8F\xFE\xFE"));
    EXPECT_EQ(hex(convert("\xED\x40", eceSJIS, eceEUC)), hex("\x8F\xD4\xE3"));
}

TEST(JapaneseConvertTest, GivesEveryShiftJisNameBackAsItsBytes)
{
    // name converts as a file name, EucJpUse::Name, rather than as text.
    auto const name = [](std::string const& bytes) {
        return run([](Source& s, Destination& d) { shift2euc(s, d, EucJpUse::Name); }, bytes);
    };
    int changed = 0;
    // Every two bytes with a lead above ASCII, in a name and at its end: twins, unassigned
    // pairs, leads without a trail and bytes that begin no character among them.
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        for (int trail = 0x01; trail <= 0xFF; ++trail) {
            // Each pair is tried inside a name, between "s_" and ".c", and also at the end of a
            // string with the lead last, so a lead cut off by the end is covered.
            for (std::string const& given :
                 {"s_" + std::string{static_cast<char>(lead), static_cast<char>(trail)} + ".c",
                  std::string{static_cast<char>(trail), static_cast<char>(lead)}}) {
                std::string const internal = name(given);
                // The name must come back to its exact bytes through EUC-JP to Shift_JIS.
                if (convert(internal, eceEUC, eceSJIS) != given && ++changed <= 10)
                    ADD_FAILURE() << hex(given) << " comes back as "
                                  << hex(convert(internal, eceEUC, eceSJIS));
            }
        }
    }
    // Each comes back as itself, so no two share an internal form and none opens another's file.
    EXPECT_EQ(changed, 0);
    // Characters whose way back gives their bytes keep their EUC-JP form.
    EXPECT_EQ(hex(name("\x82\xA0\xFA\x40\xF0\x40")), hex("\xA4\xA2\x8F\xF3\xF3\xF5\xA1"));
    // ED40 and FA4A come back as the carrier of carriedShiftJisBase plus their Shift_JIS code,
    // unlike the pairs above, which keep their EUC-JP form.
    EXPECT_EQ(hex(name("\xED\x40")), hex(carrierOf(carriedShiftJisBase + 0xED40)));
    EXPECT_EQ(hex(name("\xFA\x4A")), hex(carrierOf(carriedShiftJisBase + 0xFA4A)));
}

TEST(JapaneseConvertTest, WritesAQuestionMarkForUnassignedShiftJis)
{
    // An unassigned pair becomes a single '?'. In a seven-bit target the '?' comes after the
    // escape back to one-byte mode.
    EXPECT_EQ(convert("\xFC\xFC", eceSJIS, eceEUC), "?");
    EXPECT_EQ(convert("\x82\xA0\xF0\x40", eceSJIS, eceNewJIS), "\x1B$B\x24\x22\x1B(J?");
}

TEST(JapaneseConvertTest, ReadsEverySevenBitVariantAndShiftOut)
{
    // seven2euc reads each way into the two-byte set, the supplementary plane and SO/SI. Each way
    // in gives the same EUC-JP bytes whatever escape ends it.
    EXPECT_EQ(hex(run(seven2euc, "\x1B$@\x30\x21\x1B(B")), hex("\xB0\xA1"));
    EXPECT_EQ(hex(run(seven2euc, "\x1B$B\x30\x21\x1B(J")), hex("\xB0\xA1"));
    EXPECT_EQ(hex(run(seven2euc, "\x1B$(O\x30\x21\x1B(B")), hex("\xB0\xA1"));
    EXPECT_EQ(hex(run(seven2euc, "\x1BK\x30\x21\x1BH")), hex("\xB0\xA1"));
    EXPECT_EQ(hex(run(seven2euc, "\x1B$(P\x21\x21\x1B(B")), hex("\x8F\xA1\xA1"));
    EXPECT_EQ(hex(run(seven2euc, "\x0E\x31\x0F")), hex("\x8E\xB1"));
    // A line feed ends two-byte mode even with no escape, so the "ab" after it is read as ASCII.
    EXPECT_EQ(hex(run(seven2euc, "\x1B$B\x30\x21\nab")), hex("\xB0\xA1\nab"));
    // An escape the reader does not know loses the escape byte and the one after it. The rest is
    // kept.
    EXPECT_EQ(hex(run(seven2euc, "\x1B*xab")), hex("xab"));
}

TEST(JapaneseConvertTest, NormalisesEscapesBetweenSevenBitVariants)
{
    // NewJIS to NewJIS still rewrites the text: the ESC ( B back becomes ESC ( J.
    EXPECT_EQ(hex(convert("\x1B$B\x24\x22\x1B(Bx", eceNewJIS, eceNewJIS)),
              hex("\x1B$B\x24\x22\x1B(Jx"));
    EXPECT_EQ(hex(convert("\x1B$B\x24\x22\x1B(Bx", eceNewJIS, eceNECJIS)),
              hex("\x1BK\x24\x22\x1BHx"));
    // A line feed in two-byte mode gets the escape back written before it.
    EXPECT_EQ(hex(convert("\x1B$B\x24\x22\n", eceNewJIS, eceOldJIS)),
              hex("\x1B$@\x24\x22\x1B(J\n"));
    // For OldJIS the supplementary plane is written as ESC directly followed by the character's
    // bytes.
    EXPECT_EQ(hex(convert("\x1B$(P\x21\x21", eceNewJIS, eceOldJIS)), hex("\x1B\x21\x21\x1B(J"));
}

TEST(JapaneseConvertTest, ConvertsTheSupplementaryPlane)
{
    // A supplementary-plane character gives a Shift_JIS pair with lead F0, and NewJIS input using
    // the plane's escape gives the same pair.
    EXPECT_EQ(hex(convert("\x8F\xA1\xA1", eceEUC, eceSJIS)), hex("\xF0\x40"));
    EXPECT_EQ(hex(convert("\x8F\xA1\xA1", eceEUC, eceNewJIS)), hex("\x1B\x21\x21\x1B(J"));
    EXPECT_EQ(hex(convert("\x1B$(P\x21\x21\x1B(B", eceNewJIS, eceSJIS)), hex("\xF0\x40"));
}

TEST(JapaneseConvertTest, WritesACharacterCutOffByTheEndAsItWasRead)
{
    // A character cut off by the end is copied as the bytes read, and a cut-off escape is dropped.
    // With a seven-bit target, a partial byte stays inside the escapes.
    struct Case {
        char const* input;
        ExtendedCharEncoding from;
        ExtendedCharEncoding to;
        char const* expected;
    } const cases[] = {
        {"a\xA4", eceEUC, eceSJIS, "a\xA4"},
        {"a\x8E", eceEUC, eceSJIS, "a\x8E"},
        {"a\x8F\xA1", eceEUC, eceSJIS, "a\x8F\xA1"},
        {"a\x82", eceSJIS, eceEUC, "a\x82"},
        {"a\xF0", eceSJIS, eceEUC, "a\xF0"},
        {"a\xA4", eceEUC, eceNewJIS, "a\xA4"},
        {"\xA4\xA2\xA4", eceEUC, eceNewJIS, "\x1B$B\x24\x22\xA4\x1B(J"},
        {"a\x1B$", eceNewJIS, eceEUC, "a"},
        {"\x1B$B\x24", eceNewJIS, eceEUC, "\x24"},
        {"\x1B$B\x24", eceNewJIS, eceSJIS, "\x24"},
        {"\x1B$B\x24", eceNewJIS, eceOldJIS, "\x1B$@\x24\x1B(J"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(hex(c.input));
        EXPECT_EQ(hex(convert(c.input, c.from, c.to)), hex(c.expected));
    }
}

TEST(JapaneseConvertTest, CopiesAMalformedPairWithItsSecondByte)
{
    // An EUC-JP lead before a byte outside the trail range is copied together with that byte.
    EXPECT_EQ(hex(convert("\xA4\x41", eceEUC, eceSJIS)), hex("\xA4\x41"));
    // A Shift_JIS lead before a byte that is no trail (7F among them) begins no character.
    for (std::string const text : {"\x82\x20", "\x81\x7F"})
        EXPECT_EQ(hex(convert(text, eceSJIS, eceEUC)), hex(carrierOf(0xFFFD) + text[1]));
    // A half-width prefix before a byte that cannot follow it is copied as both bytes, with no
    // escape.
    EXPECT_EQ(hex(convert("\x8E\x41", eceEUC, eceNewJIS)), hex("\x8E\x41"));
}

TEST(JapaneseConvertTest, CopiesPlainBytesAndReportsInvalidPairs)
{
    // No message is printed when either side is eceNone, whose conversions copy the bytes.
    testing::internal::CaptureStdout();
    EXPECT_EQ(convert(samples::euc, eceEUC, eceNone), samples::euc);
    EXPECT_EQ(convert(samples::sjis, eceNone, eceEUC), samples::sjis);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    // eceUTF and the unknown raw value 3 are invalid pairs. The bytes are copied and one line per
    // call goes to stdout.
    testing::internal::CaptureStdout();
    EXPECT_EQ(convert(samples::utf8, eceUTF, eceEUC), samples::utf8);
    EXPECT_EQ(convert("x", eceEUC, static_cast<ExtendedCharEncoding>(3)), "x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Translation for invalid encodings: eceUTF to eceEUC, performing binary copy.\n"
              "Translation for invalid encodings: eceEUC to Unknown Endcoding Kind, performing "
              "binary copy.\n");
}

TEST(JapaneseConvertTest, MapsJisAndShiftJisCodePointsBothWays)
{
    // For each cell of a row, jis2sjis followed by sjis2jis must give back the plane and both
    // bytes, so the mapping is one to one across the row.
    auto const check = [](int plane, int row) {
        for (int cell = 0x21; cell <= 0x7E; ++cell) {
            int c1 = row;
            int c2 = cell;
            jis2sjis(plane, c1, c2);
            // lead keeps the Shift_JIS lead for the message, because sjis2jis overwrites c1.
            int const lead = c1;
            ASSERT_EQ(sjis2jis(c1, c2), plane) << plane << " " << row << " " << cell;
            ASSERT_EQ(c1, row) << lead;
            ASSERT_EQ(c2, cell);
        }
    };
    // All 94 rows of plane 1, from 0x21 to 0x7E.
    for (int row = 0x21; row <= 0x7E; ++row)
        check(1, row);
    // The rows of the supplementary plane that have Shift_JIS lead bytes.
    for (int row : {1, 3, 4, 5, 8, 12, 13, 14, 15, 78, 80, 94})
        check(2, row + 0x20);
}
