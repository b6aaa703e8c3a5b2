/*
 * Tests how encodings are numbered, named and looked up, and how Qt codec plug-ins are found. Qt
 * codecs take the numbers from 1 up to Total_Encodings() minus 5, and the five in-house Japanese
 * encodings follow them; 0 and the numbers past the last are invalid. Each KX_International_COTS
 * construction appends to one global table, beginning with its own invalid row, so tests that
 * build a registry can see the table grow. A construction that lacks a required plug-in fails
 * without changing the table. The plug-in tests set environment variables only for their scope and
 * pass First_Missing_Codec_Plugin a predicate that says which codecs are present.
 */
#include "i18n/CodecPlugins.h"
#include "i18n/KX_International.h"
#include "i18n/KX_International_COTS.h"

#include "I18nSetup.h"

#include "frame/C_CmdArgs.h"
#include "frame/C_ConfigurationException.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTextCodec>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace {

using KI = KX_International;
using InHouse = KX_International_In_House;

// The count of Qt codecs, with the five in-house encodings numbered after them. For example, with
// a Total_Encodings() of 60 the Qt ones are 1 to 55 and the in-house ones 56 to 60.
unsigned qtTotal()
{
    return KI::Total_Encodings() - 5;
}

// One registry for the tests that query it, built once so the global table grows only once.
KX_International_COTS const& registry()
{
    static KX_International_COTS const cots{U_String("/nonexistent")};
    return cots;
}

class RegistryTest : public testing::Test {
protected:
    i18ntest::GlobalCommandLine global;
};

}  // namespace

TEST_F(RegistryTest, NumbersQtCodecsThenTheInHouseEncodings)
{
    unsigned const t = qtTotal();
    EXPECT_GT(t, 0u);
    // New_JIS is the last number, t + 5, and Old_JIS and NEC_JIS come just before it.
    EXPECT_EQ(KI::Total_Encodings(), KI::New_JIS);
    EXPECT_EQ(KI::Old_JIS, t + 3);
    EXPECT_EQ(KI::NEC_JIS, t + 4);
    EXPECT_EQ(KI::Name(t + 1), "Shift_JIS");
    EXPECT_EQ(KI::Name(t + 2), "EUC-JP");
    EXPECT_EQ(KI::Name(t + 3), "Old-JIS-C-6226-version-1978");
    EXPECT_EQ(KI::Name(t + 4), "NEC-JIS-version-1978");
    EXPECT_EQ(KI::Name(t + 5), "New-JIS-X-0208-version-1983");
    // Numbers outside 1 to t + 5 are named <invalid>.
    EXPECT_EQ(KI::Name(0), "<invalid>");
    EXPECT_EQ(KI::Name(t + 6), "<invalid>");
    EXPECT_EQ(KI::Name(KI::UTF_8), "UTF-8");
    EXPECT_EQ(KI::Name(KI::EUC_Japan), "EUC-JP");
    EXPECT_EQ(KI::Name(KI::Shift_JIS), "Shift_JIS");
    EXPECT_EQ(KI::Name(KI::ASCII), "ISO-8859-1");
    EXPECT_EQ(KI::Name(KI::UTF_16), "UTF-16");
}

TEST_F(RegistryTest, ClassifiesNumbersBySet)
{
    unsigned const t = qtTotal();
    // Is_COTS counts 0 and every number up to t as Qt. From t + 1 on the numbers are in-house, as
    // are the EUC_Japan and Shift_JIS constants.
    EXPECT_TRUE(KI::Is_COTS(0));
    EXPECT_TRUE(KI::Is_COTS(t));
    EXPECT_FALSE(KI::Is_COTS(t + 1));
    EXPECT_TRUE(KI::Is_In_House(KI::EUC_Japan));
    EXPECT_TRUE(KI::Is_In_House(KI::Shift_JIS));
    EXPECT_FALSE(KI::Is_In_House(KI::UTF_8));
    EXPECT_TRUE(KI::Is_In_House(t + 1));
}

TEST_F(RegistryTest, MapsInHouseValuesCrosswiseForNecAndNewJis)
{
    unsigned const t = qtTotal();
    // NewJIS maps to t + 5 and NECJIS to t + 4, crosswise to the order the values are listed in,
    // and each mapping is checked both ways.
    struct Case {
        InHouse::KX_Encoding value;
        unsigned number;
    } const cases[] = {
        {InHouse::ShiftJIS, t + 1}, {InHouse::EUCJP, t + 2},  {InHouse::OldJIS, t + 3},
        {InHouse::NewJIS, t + 5},   {InHouse::NECJIS, t + 4},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(KI::Encoding(c.value), c.number);
        EXPECT_EQ(KI::In_House_Encoding(c.number), c.value);
    }
    // Values outside the five map to Invalid_Encoding or to InHouse::Invalid.
    EXPECT_EQ(KI::Encoding(InHouse::Invalid), KI::Invalid_Encoding);
    EXPECT_EQ(KI::In_House_Encoding(KI::Shift_JIS), InHouse::ShiftJIS);
    EXPECT_EQ(KI::In_House_Encoding(KI::EUC_Japan), InHouse::EUCJP);
    EXPECT_EQ(KI::In_House_Encoding(KI::UTF_8), InHouse::Invalid);
    EXPECT_EQ(KI::In_House_Encoding(t + 6), InHouse::Invalid);
}

TEST_F(RegistryTest, FindsEncodingsByShortAndCodecName)
{
    // Codec_Name turns a short name into a codec name and returns any other name unchanged, the
    // empty one too. Encoding also accepts the short names in any letter case.
    EXPECT_EQ(KI::Codec_Name("sj"), "Shift_JIS");
    EXPECT_EQ(KI::Codec_Name("Loc"), "UTF-8");
    EXPECT_EQ(KI::Codec_Name("asc"), "latin1");
    EXPECT_EQ(KI::Codec_Name("UTF"), "UTF");
    EXPECT_EQ(KI::Codec_Name("EUC-JP"), "EUC-JP");
    EXPECT_EQ(KI::Codec_Name("latin1"), "latin1");
    EXPECT_EQ(KI::Codec_Name(""), "");

    EXPECT_EQ(KI::Encoding("NECJ"), KI::NEC_JIS);
    EXPECT_EQ(KI::Encoding("OLDJ"), KI::Old_JIS);
    EXPECT_EQ(KI::Encoding("newj"), KI::New_JIS);
    EXPECT_EQ(KI::Encoding("sj"), KI::Shift_JIS);
    EXPECT_EQ(KI::Encoding("EUC"), KI::EUC_Japan);
    EXPECT_EQ(KI::Encoding("ASC"), KI::ASCII);
    EXPECT_EQ(KI::Encoding("no such encoding"), KI::Invalid_Encoding);
}

TEST_F(RegistryTest, MapsEncodingKindsToNumbers)
{
    struct Case {
        ExtendedCharEncoding kind;
        unsigned number;
    } const cases[] = {
        {eceNone, KI::ASCII},
        {eceEUC, KI::EUC_Japan},
        {eceSJIS, KI::Shift_JIS},
        {eceOldJIS, KI::Old_JIS},
        {eceNewJIS, KI::New_JIS},
        {eceNECJIS, KI::NEC_JIS},
        {eceUTF, KI::UTF_8},
        {eceInvalid, KI::Invalid_Encoding},
        {static_cast<ExtendedCharEncoding>(3), KI::Invalid_Encoding},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(KI::Legacy_Encoding(c.kind), c.number);
    }
}

TEST_F(RegistryTest, KeepsTheIntermediateNamedAcrossARebuild)
{
    // Initialize rebuilds the registry while the UTF-8 intermediate is on, with BRIXPPBIN pointing
    // at an empty temporary directory. Intermediate_Encoding must then point at the UTF_8 constant
    // itself, and turning the switch off points it back at EUC_Japan.
    KI::UTF8_Intermediate(true);
    xantest::TempDir bin;
    xantest::ScopedEnv binVariable("BRIXPPBIN", bin.path());
    KI::Initialize(C_CmdArgs::getGlobal());
    EXPECT_EQ(KI::Intermediate_Encoding, &KI::UTF_8);
    EXPECT_EQ(KI::Name(*KI::Intermediate_Encoding), "UTF-8");
    KI::UTF8_Intermediate(false);
    EXPECT_EQ(*KI::Intermediate_Encoding, KI::EUC_Japan);
}

TEST_F(RegistryTest, StartsTheTableWithTheInvalidEntry)
{
    auto const& table = KX_International_COTS::Installed();
    // Row 0 is the invalid entry and has no codec, and rows 1 to qtTotal() are all named. Codec
    // gives nullptr for 0 and for any number past the table.
    ASSERT_GE(table.size(), qtTotal() + 1);
    EXPECT_EQ(table[0].name, "<invalid>");
    EXPECT_EQ(table[0].codec, nullptr);
    EXPECT_EQ(KX_International_COTS::Codec(0), nullptr);
    EXPECT_EQ(KX_International_COTS::Codec(static_cast<unsigned>(table.size())), nullptr);
    for (unsigned i = 1; i <= qtTotal(); ++i)
        ASSERT_FALSE(table[i].name.empty()) << i;
    EXPECT_EQ(table[KI::UTF_8].codec, QTextCodec::codecForName("UTF-8"));
}

TEST_F(RegistryTest, AppendsASecondConstructionBehindTheFirst)
{
    auto const before = KX_International_COTS::Installed();
    KX_International_COTS const second{U_String("/nonexistent")};
    auto const& after = KX_International_COTS::Installed();
    // The second construction appends its own invalid row and one row per encoding behind the old
    // rows, which stay as they were. For example, with 100 rows before and 60 encodings, after
    // holds 161 rows.
    ASSERT_EQ(after.size(), before.size() + second.Total_Encodings() + 1);
    for (std::size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(after[i].name, before[i].name);
    EXPECT_EQ(after[before.size()].name, "<invalid>");
}

TEST_F(RegistryTest, AdjustsLocaleNamesToCodecNames)
{
    // EUC and Shift_JIS codesets are mapped whatever the language, and UTF-8 ones only for ja_JP,
    // in any letter case; an @ suffix is ignored. Other names come back unchanged, including
    // eucJP, CP932 and a codeset followed by another dotted part.
    struct Case {
        char const* name;
        char const* adjusted;
    } const cases[] = {
        {"ja", "EUC-JP"},
        {"japanese", "EUC-JP"},
        {"ja_JP.PCK", "Shift_JIS"},
        {"JA_JP.PCK", "Shift_JIS"},
        {"ja_JP.SJIS", "Shift_JIS"},
        {"C.shift-jis@x", "Shift_JIS"},
        {"ja_JP.CP932", "ja_JP.CP932"},
        {"JA_JP.UTF8", "UTF-8"},
        {"ja_jp.utf-8", "UTF-8"},
        {"Ja_Jp.Utf8", "UTF-8"},
        {"en_US.UTF-8", "en_US.UTF-8"},
        {"de_DE.euc", "EUC-JP"},
        {"x.EUC", "EUC-JP"},
        {"ja_JP.eucJP", "ja_JP.eucJP"},
        {"ja.EUC.x", "ja.EUC.x"},
        {"x.EUC@m", "EUC-JP"},
        {"ja_JP.UTF-8@m", "UTF-8"},
        {"UTF-8", "UTF-8"},
        {"latin1", "latin1"},
        {"", ""},
    };
    // Two rounds check that a second call for the same name gives the first answer.
    for (int round = 0; round < 2; ++round) {
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(registry().Adjusted(c.name), c.adjusted);
        }
    }
}

TEST_F(RegistryTest, LooksCodecsUpByAdjustedThenGivenName)
{
    // Installed_Codec tries the adjusted name first, so ja finds EUC-JP, and then the given name,
    // so the alias eucJP finds it too. An unknown name gives nullptr, and Encoding gives 0 for it.
    ASSERT_NE(registry().Installed_Codec("ja"), nullptr);
    EXPECT_EQ(registry().Installed_Codec("ja")->name(), "EUC-JP");
    EXPECT_EQ(registry().Installed_Codec("eucJP")->name(), "EUC-JP");
    EXPECT_EQ(registry().Installed_Codec("not a codec"), nullptr);
    EXPECT_EQ(registry().Encoding("not a codec"), 0u);
}

TEST_F(RegistryTest, NumbersAnAliasByItsCodecsCanonicalEntry)
{
    // An alias gets the number of its codec's canonical row. No earlier row carries ISO-8859-1, so
    // latin1 resolves to the first row for its codec.
    unsigned const byAlias = registry().Encoding("eucJP");
    ASSERT_NE(byAlias, 0u);
    EXPECT_EQ(byAlias, registry().Encoding("EUC-JP"));
    EXPECT_EQ(registry().Name(byAlias), "EUC-JP");
    unsigned const latin = registry().Encoding("latin1");
    EXPECT_EQ(registry().Name(latin), "ISO-8859-1");
    auto const& table = KX_International_COTS::Installed();
    for (unsigned i = 1; i < latin; ++i)
        ASSERT_NE(table[i].name, "ISO-8859-1");
}

TEST_F(RegistryTest, ListsTheNamesOfAnEncodingOwnNameFirst)
{
    unsigned const euc = registry().Encoding("EUC-JP");
    // Names lists the encoding's own name first and only once, and for 0 it lists just <invalid>.
    auto const names = registry().Names(euc);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "EUC-JP");
    EXPECT_EQ(std::count(names.begin(), names.end(), "EUC-JP"), 1);
    EXPECT_EQ(registry().Name(0), "<invalid>");
    EXPECT_EQ(registry().Names(0), std::vector<std::string>{"<invalid>"});
}

TEST_F(RegistryTest, RecordsTheLocaleCodecOfALanguageSetting)
{
    auto& table = KX_International_COTS::Installed();
    KX_International_COTS cots{U_String("/nonexistent")};
    // A known language sets the locale codec, Qt's too. An empty or default setting keeps the
    // current locale codec but appends a new row for it and makes that row the locale encoding, so
    // the table grows by one each time.
    cots.Update_Codec_From_LANG("ja");
    EXPECT_EQ(KX_International_COTS::Locale().name, "EUC-JP");
    EXPECT_EQ(QTextCodec::codecForLocale()->name(), "EUC-JP");
    EXPECT_EQ(KX_International_COTS::Locale_Encoding(), registry().Encoding("EUC-JP"));

    for (char const* unknown : {"", "default"}) {
        SCOPED_TRACE(unknown);
        auto const size = table.size();
        cots.Update_Codec_From_LANG(unknown);
        EXPECT_EQ(KX_International_COTS::Locale_Encoding(), size);
        ASSERT_EQ(table.size(), size + 1);
        EXPECT_EQ(table[size].name, "EUC-JP");
    }
}

TEST_F(RegistryTest, GivesTheLanguageAndCountryOfLang)
{
    // While NO_LANG_CACHE is set, even to an empty value, LANG is read on each call and cut at the
    // dot. Once it is unset, the value read then is kept, so a later LANG of fr_FR is not seen.
    xantest::ScopedEnv noCache("NO_LANG_CACHE", "");
    xantest::ScopedEnv lang("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(KI::LanguageCountryCode(), "ja_JP");
    {
        xantest::ScopedEnv german("LANG", "de_DE");
        EXPECT_EQ(KI::LanguageCountryCode(), "de_DE");
    }
    xantest::ScopedEnv cached("NO_LANG_CACHE", std::nullopt);
    EXPECT_EQ(KI::LanguageCountryCode(), "ja_JP");
    xantest::ScopedEnv french("LANG", "fr_FR");
    EXPECT_EQ(KI::LanguageCountryCode(), "ja_JP");
}

TEST(CodecPluginsTest, ReportsTheFirstMissingPluginInOrder)
{
    // With ZOLT_QTDIR unset no dummy plug-in is wanted. The predicate says a codec is present
    // unless it is listed, and GBK's plug-in is checked before EUC-KR's, so with both missing
    // qcncodecs is named.
    xantest::ScopedEnv qtDir("ZOLT_QTDIR", std::nullopt);
    auto const without = [](std::set<std::string> missing) {
        return [missing](char const* codec) { return missing.count(codec) == 0; };
    };
    EXPECT_EQ(First_Missing_Codec_Plugin({}, without({})), "");
    EXPECT_EQ(First_Missing_Codec_Plugin({}, without({"EUC-KR"})), "qkrcodecs");
    EXPECT_EQ(First_Missing_Codec_Plugin({}, without({"EUC-KR", "GBK"})), "qcncodecs");
    EXPECT_EQ(First_Missing_Codec_Plugin({}, without({"ISO-2022-JP"})), "qjpcodecs");
    EXPECT_EQ(First_Missing_Codec_Plugin({}, without({"Big5"})), "qtwcodecs");
}

TEST(CodecPluginsTest, SearchesTheDummyPluginOnlyWithBothVariables)
{
    xantest::TempDir qt;
    xantest::TempDir elsewhere;
    // zemcodec is required only when ZOLT_QTDIR and DUMMY_CODEC are both set, an empty DUMMY_CODEC
    // included. A missing GBK is still reported before it, and a file at Codec_Plugin_Path in a
    // searched directory satisfies the check.
    auto const all = [](char const*) { return true; };
    {
        xantest::ScopedEnv qtDir("ZOLT_QTDIR", std::nullopt);
        xantest::ScopedEnv dummy("DUMMY_CODEC", "1");
        EXPECT_EQ(First_Missing_Codec_Plugin({elsewhere.path()}, all), "");
    }
    xantest::ScopedEnv qtDir("ZOLT_QTDIR", qt.path());
    EXPECT_EQ(First_Missing_Codec_Plugin({elsewhere.path()}, all), "");
    xantest::ScopedEnv dummy("DUMMY_CODEC", "");
    EXPECT_EQ(First_Missing_Codec_Plugin({elsewhere.path()}, all), "zemcodec");
    EXPECT_EQ(
        First_Missing_Codec_Plugin({elsewhere.path()},
                                   [](char const* codec) { return std::string(codec) != "GBK"; }),
        "qcncodecs");
    xantest::writeFile(Codec_Plugin_Path(elsewhere.path(), "zemcodec"), "");
    EXPECT_EQ(Codec_Plugin_Path(elsewhere.path(), "zemcodec"),
              elsewhere.path() + "/codecs/libzemcodec.so");
    EXPECT_EQ(First_Missing_Codec_Plugin({qt.path(), elsewhere.path()}, all), "");
}

TEST(CodecPluginsTest, SearchesTheProgramBinQtAndZoltDirectories)
{
    xantest::ScopedEnv qtDir("ZOLT_QTDIR", std::nullopt);
    // Even with ZOLT_QTDIR unset there are three directories: the running program's own, then the
    // bin directory given. When ZOLT_QTDIR is set, the last is its value with /plugins appended as
    // it stands, so an empty value gives /plugins and a trailing slash is kept.
    auto const three = Plugin_Directories("/bin/dir");
    ASSERT_EQ(three.size(), 3u);
    std::string const exe = std::filesystem::canonical("/proc/self/exe").string();
    EXPECT_EQ(three[0], exe.substr(0, exe.rfind('/')));
    EXPECT_EQ(three[1], "/bin/dir");
    {
        xantest::ScopedEnv empty("ZOLT_QTDIR", "");
        EXPECT_EQ(Plugin_Directories("b").back(), "/plugins");
    }
    xantest::ScopedEnv slash("ZOLT_QTDIR", "/opt/qt/");
    EXPECT_EQ(Plugin_Directories("b").back(), "/opt/qt//plugins");
}

TEST(CodecPluginsTest, HandsEverySearchedDirectoryToQt)
{
    xantest::TempDir bin;
    // Constructing a registry must add the bin directory and the program's own directory to Qt's
    // library paths.
    KX_International_COTS const cots{U_String(bin.path())};
    QStringList const paths = QCoreApplication::libraryPaths();
    std::string const exe = std::filesystem::canonical("/proc/self/exe").string();
    auto const index = [&paths](std::string const& directory) {
        return paths.indexOf(QString::fromStdString(directory));
    };
    EXPECT_NE(index(bin.path()), -1);
    EXPECT_NE(index(exe.substr(0, exe.rfind('/'))), -1);
}

TEST(CodecPluginsTest, AMissingDummyPluginStopsTheRegistryUnchanged)
{
    xantest::TempDir qt;
    xantest::ScopedEnv qtDir("ZOLT_QTDIR", qt.path());
    xantest::ScopedEnv dummy("DUMMY_CODEC", "yes");
    // A missing zemcodec makes construction throw before the table changes, with a return code of
    // 10 although isReturnCodeSet() is false. Once the plug-in file exists under
    // ZOLT_QTDIR/plugins/codecs, construction succeeds and the table grows.
    auto const size = KX_International_COTS::Installed().size();
    try {
        KX_International_COTS const cots{U_String("/nonexistent")};
        FAIL() << "constructed without the dummy plug-in";
    } catch (C_ConfigurationException const& e) {
        EXPECT_STREQ(e.what(), "Cannot find translation codec: zemcodec\n");
        EXPECT_FALSE(e.isReturnCodeSet());
        EXPECT_EQ(e.getReturnCode(), 10);
    }
    EXPECT_EQ(KX_International_COTS::Installed().size(), size);
    xantest::writeFile(qt.file("plugins/codecs/libzemcodec.so"), "");
    KX_International_COTS const cots{U_String("/nonexistent")};
    EXPECT_GT(KX_International_COTS::Installed().size(), size);
}
