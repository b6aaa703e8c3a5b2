#include "i18n/LosslessEucJp.h"

#include "I18nSetup.h"
#include "i18n/JapaneseConvert.h"
#include "i18n/KX_International.h"
#include "i18n/KX_International_COTS.h"
#include "support/TestText.h"

#include "foundation/U_Descriptor.h"

#include <fcntl.h>

#include <QTextCodec>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The file converters read a descriptor that their caller keeps open.
struct Opened {
    explicit Opened(std::string const& path) : file(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    operator int() const { return file.get(); }
    U_Descriptor file;
};

using i18ntest::hex;
using xantest::iconvText;

class LosslessEucJpTest : public testing::Test {
protected:
    i18ntest::GlobalCommandLine global;
    xantest::TempDir dir;
};

// Every two-byte EUC-JP code of the JIS X 0208 rows (1 to 8 and 16 to 84) with its UTF-8 text
// as the EUC-JP variant of the common Shift_JIS has it.
std::vector<std::pair<std::string, std::string>> jisX0208()
{
    std::vector<std::pair<std::string, std::string>> codes;
    for (int lead = 0xA1; lead <= 0xF4; ++lead) {
        if (lead > 0xA8 && lead < 0xB0)
            continue;
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            std::string const euc{static_cast<char>(lead), static_cast<char>(trail)};
            std::string const utf8 = iconvText(euc, "UTF-8", "EUC-JP-MS");
            if (!utf8.empty())
                codes.emplace_back(euc, utf8);
        }
    }
    return codes;
}

// Every character that EUC-JP-MS reads in two bytes or in three behind SS3 (JIS X 0208 and
// JIS X 0212, the IBM rows and the user-defined rows), as UTF-8 with the bytes EUC-JP-MS writes
// it in.
std::vector<std::pair<std::string, std::string>> eucJpMsCharacters()
{
    std::vector<std::pair<std::string, std::string>> characters;
    for (std::string const lead : {"", "\x8F"}) {
        for (int row = 0xA1; row <= 0xFE; ++row) {
            for (int cell = 0xA1; cell <= 0xFE; ++cell) {
                std::string const euc = lead + static_cast<char>(row) + static_cast<char>(cell);
                std::string const utf8 = iconvText(euc, "UTF-8", "EUC-JP-MS");
                if (!utf8.empty() && iconvText(utf8, "EUC-JP-MS", "UTF-8") == euc)
                    characters.emplace_back(utf8, euc);
            }
        }
    }
    return characters;
}

// The internal text that a Shift_JIS text is read into.
std::string fromShiftJis(std::string const& sjis)
{
    StringSource source;
    source.Open(xstring(sjis.c_str()));
    StringDestination destination;
    destination.Open(xstring());
    shift2euc(source, destination);
    return destination.Result().c_str();
}

// A table that goes wrong shows its first rows; the count says how many more.
constexpr int shownMismatches = 10;

constexpr char const* twins[][2] = {
    {"\u301C", "\uFF5E"}, {"\u2014", "\u2015"}, {"\u2016", "\u2225"}, {"\u2212", "\uFF0D"},
    {"\u00A2", "\uFFE0"}, {"\u00A3", "\uFFE1"}, {"\u00AC", "\uFFE2"},
};

constexpr char const* outsideEucJp[] = {"\u20AC",     "\uAC00",    "\uD55C\uAD6D\uC5B4",
                                        "\U0001F600", "caf\u00E9", "\u00A5"};

}  // namespace

TEST_F(LosslessEucJpTest, ConvertsJisX0208AsTheCodecAndIconvDo)
{
    auto const codes = jisX0208();
    ASSERT_EQ(codes.size(), 6879u);
    int mismatches = 0;
    for (auto const& [euc, utf8] : codes) {
        bool const same = eucJpToUtf8(euc) == utf8 && utf8ToEucJp(utf8, EucJpUse::Text) == euc &&
                          utf8ToEucJp(utf8, EucJpUse::Name) == euc;
        if (!same && ++mismatches <= shownMismatches)
            ADD_FAILURE() << hex(euc) << " " << hex(utf8) << " " << hex(eucJpToUtf8(euc));
    }
    EXPECT_EQ(mismatches, 0);
}

// A name meets the name the analyser wrote in EUC-JP only in the same bytes: none of these
// characters may be carried, those of three bytes included.
TEST_F(LosslessEucJpTest, WritesEveryCharacterOfEucJpMsInItsBytes)
{
    if (!xantest::iconvConverts("UTF-8", "EUC-JP-MS"))
        GTEST_SKIP() << "iconv converts no EUC-JP-MS to UTF-8";
    auto const characters = eucJpMsCharacters();
    ASSERT_GT(characters.size(), 6879u + 6067u);
    int mismatches = 0;
    for (auto const& [utf8, euc] : characters) {
        bool const same = utf8ToEucJp(utf8, EucJpUse::Name) == euc &&
                          utf8ToEucJp(utf8, EucJpUse::Text) == euc && eucJpToUtf8(euc) == utf8;
        if (!same && ++mismatches <= shownMismatches)
            ADD_FAILURE() << hex(utf8) << " " << hex(euc) << " "
                          << hex(utf8ToEucJp(utf8, EucJpUse::Name));
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(LosslessEucJpTest, GivesNamesBackAsTheirBytesInBothMappingsAndOutside)
{
    std::vector<std::string> names;
    for (auto const& code : jisX0208())
        names.push_back("dir/" + code.second + ".c");
    for (auto const& pair : twins) {
        names.push_back(pair[0]);
        names.push_back(pair[1]);
    }
    for (char const* text : outsideEucJp)
        names.push_back(text);
    names.push_back("not utf-8 \xFF\xC3(\xE3\x81");
    std::string lines;
    for (std::string const& name : names) {
        SCOPED_TRACE(hex(name));
        std::string const inside = utf8ToEucJp(name, EucJpUse::Name);
        EXPECT_EQ(inside.find('?'), std::string::npos);
        EXPECT_EQ(hex(eucJpToUtf8(inside)), hex(name));
        lines += name + "\n";
    }
    // The same names in a file, as a via or list file gives them.
    xantest::writeFile(dir.file("names"), lines);
    std::ostringstream inside;
    ASSERT_TRUE(utf8FileToEucJp(Opened(dir.file("names")), inside, EucJpUse::Name));
    xantest::writeFile(dir.file("inside"), inside.str());
    std::ostringstream back;
    ASSERT_TRUE(eucJpFileToUtf8(Opened(dir.file("inside")), back));
    EXPECT_TRUE(back.str() == lines);
}

TEST_F(LosslessEucJpTest, GivesTextsBackInTheMappingTheyCameInAndKeepsTheCodecsBytes)
{
    for (auto const& pair : twins) {
        SCOPED_TRACE(pair[0]);
        // The second of each pair is the codec's own: its JIS bytes stay as they are.
        std::string const euc = iconvText(pair[1], "EUC-JP-MS", "UTF-8");
        ASSERT_EQ(euc.size(), 2u);
        EXPECT_EQ(hex(utf8ToEucJp(pair[1], EucJpUse::Text)), hex(euc));
        EXPECT_EQ(eucJpToUtf8(euc), pair[1]);
        for (char const* text : pair) {
            std::string const inside = utf8ToEucJp(text, EucJpUse::Text);
            EXPECT_EQ(inside.find('?'), std::string::npos);
            EXPECT_EQ(hex(eucJpToUtf8(inside)), hex(text));
        }
    }
}

TEST_F(LosslessEucJpTest, CarriesTextOutsideEucJpAndMarksBytesThatAreNotUtf8)
{
    for (char const* text : outsideEucJp) {
        SCOPED_TRACE(text);
        std::string const inside = utf8ToEucJp(std::string("\u3042") + text + "/x", EucJpUse::Text);
        EXPECT_EQ(inside.find('?'), std::string::npos);
        EXPECT_EQ(eucJpToUtf8(inside), std::string("\u3042") + text + "/x");
    }
    EXPECT_EQ(eucJpToUtf8(utf8ToEucJp("a\xFF"
                                      "b",
                                      EucJpUse::Text)),
              "a\uFFFDb");
    EXPECT_EQ(hex(utf8ToEucJp("\u20AC", EucJpUse::Text)), hex("\x8F\x90\x90\x92\x90\x9A\x9C"));
}

TEST_F(LosslessEucJpTest, WritesBytesThatAreNotEucJpAsTheReplacementCharacter)
{
    EXPECT_EQ(eucJpToUtf8("a\xA4\xA2\xFF\xA4"), "a\u3042\uFFFD\uFFFD");
    // A lead cut off by the end of the text begins no character.
    EXPECT_EQ(eucJpToUtf8("a\xA4"), "a\uFFFD");
    // A carrier of no character.
    EXPECT_EQ(eucJpToUtf8("\x8F\x9F\x9F\x9F\x9F\x9F\x9F"
                          "a"),
              "\uFFFD"
              "a");
}

// A lead begins a character only before its trails: A1 to FE before one of A1 to FE, SS3 before
// two, SS2 before a half-width katakana. A byte that begins none shows as U+FFFD and the bytes
// after it are read for themselves, wherever it stands: the names "t\xA4" and "t\xA5" once showed
// alike, and SS2 took the lead of the pair after it.
TEST_F(LosslessEucJpTest, ShowsEachByteThatBeginsNoCharacterAsTheReplacementCharacter)
{
    struct Case {
        std::string euc;
        std::string utf8;
    } const cases[] = {
        {"t\xA4", "t\uFFFD"},
        {"t\xA4x", "t\uFFFDx"},
        {"Rec\x8F", "Rec\uFFFD"},
        {"Par\x8F\xA1", "Par\uFFFD\uFFFD"},
        {"k\x8E", "k\uFFFD"},
        {"\xA4\xA2\xA4", "\u3042\uFFFD"},
        {"\xF5\xA1\xA4", "\uE000\uFFFD"},
        {"\xA4\x8E\xB6", "\uFFFD\uFF76"},
        {"A\x8E\xF5\xA1Z", "A\uFFFD\uE000Z"},
        {"B\x8E\xE3\xA1Z", "B\uFFFD\u78E7Z"},
        {"C\x8E\xE0\xA1Z", "C\uFFFD\u71F9Z"},
        {"\x8F\xA4\x80\xA4\xA2", "\uFFFD\uFFFD\uFFFD\u3042"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(hex(c.euc));
        for (EucJpOrigin origin : {EucJpOrigin::TakenAsIs, EucJpOrigin::Converted})
            EXPECT_EQ(hex(eucJpToUtf8(c.euc, origin)), hex(c.utf8));
    }
    // Before a carrier of converted text.
    EXPECT_EQ(eucJpToUtf8("\xA4" + carrierOf(U'\u20AC')), "\uFFFD\u20AC");
    // A Shift_JIS text keeps a lead without its trail at its end as it is.
    EXPECT_EQ(eucJpToUtf8(fromShiftJis("t\xE0")), "t\uFFFD");
}

// Carriers are made by the conversions only: text taken as it is, which the scanner reads, is
// divided by the rule of EUC-JP alone, and bytes that look like a carrier are none.
TEST_F(LosslessEucJpTest, MeasuresACharacterByTheRuleOfEucJpAlone)
{
    struct Case {
        std::string euc;
        std::size_t length;
    } const cases[] = {
        {"", 0},
        {"a", 1},
        {"\xA4\xA2", 2},
        {"\xA4", 1},
        {"\xA4 ", 1},
        {"\xA1\xFF", 1},
        {"\xFF\xA1", 1},
        {"\x8E\xB6", 2},
        {"\x8E\xE0", 1},
        {"\x8F\xA1\xA1", 3},
        {"\x8F\xA1", 1},
        {"\x80\xA1", 1},
        {"\x8F\x90\x90\x90\x90\x90\x90y", 1},
        {carrierOf(U'A'), 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(hex(c.euc));
        EXPECT_EQ(eucJpCharacterLength(c.euc), c.length);
    }
}

TEST_F(LosslessEucJpTest, ReadsEveryByteOfTheC1ControlsAsTheReplacementCharacter)
{
    for (int byte = 0x80; byte <= 0x9F; ++byte) {
        if (byte == 0x8E || byte == 0x8F)
            continue;
        SCOPED_TRACE(byte);
        std::string const lone{static_cast<char>(byte)};
        for (EucJpOrigin origin : {EucJpOrigin::TakenAsIs, EucJpOrigin::Converted}) {
            EXPECT_EQ(eucJpToUtf8("h" + lone + "x", origin), "h\uFFFDx");
            EXPECT_EQ(eucJpToUtf8("\xA4" + lone + lone + "\xA4\xA2", origin),
                      "\uFFFD\uFFFD\uFFFD\u3042");
        }
    }
    // The C1 controls themselves are carried, and come back.
    for (EucJpUse use : {EucJpUse::Name, EucJpUse::Text})
        EXPECT_EQ(hex(eucJpToUtf8(utf8ToEucJp("a\u0080\u0085\u009Fb", use))),
                  hex("a\u0080\u0085\u009Fb"));
}

TEST_F(LosslessEucJpTest, ConvertsFilesAcrossBlockBoundaries)
{
    std::string text;
    while (text.size() < (3u << 20))
        text += "\u3042\u301C\U0001F600\u00E9\n";
    xantest::writeFile(dir.file("in"), text);
    std::ostringstream inside;
    ASSERT_TRUE(utf8FileToEucJp(Opened(dir.file("in")), inside, EucJpUse::Name));
    xantest::writeFile(dir.file("inside"), inside.str());
    std::ostringstream back;
    ASSERT_TRUE(eucJpFileToUtf8(Opened(dir.file("inside")), back));
    EXPECT_TRUE(back.str() == text);
    std::ostringstream none;
    EXPECT_FALSE(utf8FileToEucJp(Opened(dir.file("missing")), none, EucJpUse::Text));
}

TEST_F(LosslessEucJpTest, ReadsTheExtensionAndUserDefinedRowsAsCp932AndEucJpMsDo)
{
    if (!xantest::iconvConverts("UTF-8", "CP932") || !xantest::iconvConverts("UTF-8", "EUC-JP-MS"))
        GTEST_SKIP() << "iconv converts no CP932 or no EUC-JP-MS to UTF-8";
    int characters = 0;
    int mismatches = 0;
    // Leads ED and EE (IBM extensions of the other maker's selection), F0 to F9 (user-defined)
    // and FA to FC (IBM extensions).
    for (int lead = 0xED; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            std::string const sjis{static_cast<char>(lead), static_cast<char>(trail)};
            std::string const utf8 = iconvText(sjis, "UTF-8", "CP932");
            if (utf8.empty())
                continue;
            ++characters;
            std::string const euc = iconvText(sjis, "EUC-JP-MS", "CP932");
            bool const same =
                eucJpToUtf8(fromShiftJis(sjis)) == utf8 &&
                eucJpToUtf8(euc, EucJpOrigin::TakenAsIs) == iconvText(euc, "UTF-8", "EUC-JP-MS") &&
                eucJpToUtf8(utf8ToEucJp(utf8, EucJpUse::Text)) == utf8;
            if (!same && ++mismatches <= shownMismatches)
                ADD_FAILURE() << hex(sjis) << " " << hex(utf8) << " "
                              << hex(eucJpToUtf8(fromShiftJis(sjis)));
        }
    }
    EXPECT_EQ(characters, 374 + 1880 + 388);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(eucJpToUtf8("\xF5\xA1\xFE\xFE\x8F\xF5\xA1\x8F\xFE\xFE"), "\uE000\uE3AB\uE3AC\uE757");
    // Characters that the codec alone would read back from these rows keep their own.
    for (char const* text : {"\u00A6", "\u7E8A", "\u2170", "\uE000"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(eucJpToUtf8(utf8ToEucJp(text, EucJpUse::Text)), text);
    }
}

TEST_F(LosslessEucJpTest, ReadsEveryThreeByteFormOfTheIbmRowsAsEucJpMsDoes)
{
    if (!xantest::iconvConverts("UTF-8", "EUC-JP-MS"))
        GTEST_SKIP() << "iconv converts no EUC-JP-MS to UTF-8";
    // Rows F3 and F4 behind SS3: the IBM extensions, among them the second forms of characters
    // whose EUC-JP-MS form is written elsewhere (I to X, the parenthesised kabushiki, numero and
    // telephone signs).
    int characters = 0;
    int mismatches = 0;
    for (int row = 0xF3; row <= 0xF4; ++row) {
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            std::string const euc{'\x8F', static_cast<char>(row), static_cast<char>(cell)};
            std::string const utf8 = iconvText(euc, "UTF-8", "EUC-JP-MS");
            if (utf8.empty())
                continue;
            ++characters;
            for (EucJpOrigin origin : {EucJpOrigin::TakenAsIs, EucJpOrigin::Converted}) {
                if (eucJpToUtf8(euc, origin) != utf8 && ++mismatches <= shownMismatches)
                    ADD_FAILURE() << hex(euc) << " " << hex(utf8) << " "
                                  << hex(eucJpToUtf8(euc, origin));
            }
        }
    }
    EXPECT_EQ(characters, 106);
    EXPECT_EQ(mismatches, 0);
}

TEST_F(LosslessEucJpTest, ReadsNoCarrierInTextTakenAsItIs)
{
    std::string const lookalike = "t\x8F\x90\x90\x90\x90\x94\x91";
    ASSERT_EQ(eucJpToUtf8(lookalike), "tA");
    std::string const taken = eucJpToUtf8(lookalike, EucJpOrigin::TakenAsIs);
    EXPECT_EQ(taken.find('A'), std::string::npos) << hex(taken);
    EXPECT_EQ(taken.substr(0, 4), "t\uFFFD");
    // The supplement of the variant is read all the same.
    EXPECT_EQ(eucJpToUtf8("\x8F\xF4\xFB\xF5\xA1", EucJpOrigin::TakenAsIs), "\u9AD9\uE000");
}

// The bytes of one file wait for the next block in a buffer that the following files use again:
// a run without ASCII longer than a block stays whole, and nothing of a longer file before
// reaches a shorter one after.
TEST_F(LosslessEucJpTest, ConvertsFilesOneAfterAnotherWhateverTheyHeldBefore)
{
    std::string noAscii;
    while (noAscii.size() < (5u << 18))
        noAscii += "\u3042\u5B57";
    for (std::string const& text :
         {noAscii, std::string("\u00E9\U0001F600\n"), noAscii + "x", std::string()}) {
        SCOPED_TRACE(text.size());
        xantest::writeFile(dir.file("in"), text);
        std::ostringstream inside;
        ASSERT_TRUE(utf8FileToEucJp(Opened(dir.file("in")), inside, EucJpUse::Text));
        EXPECT_TRUE(inside.str() == utf8ToEucJp(text, EucJpUse::Text));
        xantest::writeFile(dir.file("inside"), inside.str());
        std::ostringstream back;
        ASSERT_TRUE(eucJpFileToUtf8(Opened(dir.file("inside")), back));
        EXPECT_TRUE(back.str() == text);
    }
}

// Pairs are read from a table and the other characters by the codec: every text, however its
// bytes are cut, must read as each of its characters reads alone, a byte that begins none as
// U+FFFD, and no byte a text leaves unfinished may reach the next one. The bytes keep out of the
// rows that are read as the variant has them: the user-defined rows, and behind SS3 row A2 and
// rows from B0.
TEST_F(LosslessEucJpTest, ReadsAnyBytesAsTheCodecReadsEachOfTheirCharactersAlone)
{
    QTextCodec* const codec = KX_International_COTS::Codec(KX_International::EUC_Japan);
    ASSERT_NE(codec, nullptr);
    auto const isEuc = [](unsigned char byte) { return byte >= 0xA1 && byte <= 0xFE; };
    // A lead begins a character only before its trails; any other byte is one alone.
    auto const characterLength = [&](std::string const& text, std::size_t from) -> std::size_t {
        auto const at = [&](std::size_t i) {
            return from + i < text.size() ? static_cast<unsigned char>(text[from + i]) : 0;
        };
        if (at(0) == 0x8E)
            return at(1) >= 0xA1 && at(1) <= 0xDF ? 2 : 1;
        if (at(0) == 0x8F)
            return isEuc(at(1)) && isEuc(at(2)) ? 3 : 1;
        return isEuc(at(0)) && isEuc(at(1)) ? 2 : 1;
    };
    auto const codecReading = [&](std::string const& euc) {
        std::string utf8;
        for (std::size_t at = 0; at < euc.size();) {
            std::size_t const length = characterLength(euc, at);
            if (length == 1 && static_cast<unsigned char>(euc[at]) >= 0x80)
                utf8 += "\uFFFD";
            else
                utf8 += codec->toUnicode(euc.data() + at, static_cast<int>(length))
                            .toUtf8()
                            .toStdString();
            at += length;
        }
        return utf8;
    };
    auto const variantRow = [](int byte) { return byte == 0xA2 || byte >= 0xB0; };
    std::vector<std::string> pieces;
    for (int first = 0x80; first <= 0xF4; ++first) {
        pieces.push_back({static_cast<char>(first)});
        for (int second = 0x80; second <= 0xF4; ++second) {
            if (first == 0x8F && variantRow(second))
                continue;
            pieces.push_back({static_cast<char>(first), static_cast<char>(second)});
            if (!variantRow(first))
                pieces.push_back({'\x8F', static_cast<char>(first), static_cast<char>(second)});
        }
    }
    int mismatches = 0;
    for (std::string const& piece : pieces) {
        for (std::string const& text :
             {piece, "a" + piece + "b\xA4\xA2" + piece + "\xA4\xA2", "\xA4\xA2" + piece}) {
            std::string const read = eucJpToUtf8(text, EucJpOrigin::TakenAsIs);
            if (read != codecReading(text) && ++mismatches <= shownMismatches)
                ADD_FAILURE() << hex(text) << " " << hex(read) << " " << hex(codecReading(text));
        }
    }
    EXPECT_EQ(mismatches, 0);
}
