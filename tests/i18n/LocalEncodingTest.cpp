/*
 * Tests how the local encoding is chosen from LANG, which ScopedEnv sets per case and restores
 * after it. GetLocalEncoding and LangCodesetEncoding keep their first answer unless NO_LANG_CACHE
 * is set, even to an empty value, so the order of blocks matters.
 */
#include "i18n/LocalEncoding.h"

#include "frame/C_CmdArgs.h"
#include "i18n/KX_International.h"

#include "I18nSetup.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using KI = KX_International;

// Built once on first use and passed to every call, so that only LANG varies between cases.
C_CmdArgs const& anyCommandLine()
{
    static C_CmdArgs const args("not a product");
    return args;
}

}  // namespace

TEST(LocalEncodingTest, DecidesTheLocalEncodingFromLang)
{
    i18ntest::GlobalCommandLine const global;
    // Set for the whole table so that each row is decided afresh.
    xantest::ScopedEnv noCache("NO_LANG_CACHE", "1");
    struct Case {
        std::optional<std::string> lang;
        ExtendedCharEncoding expected;
        bool utf8Intermediate;
    } const cases[] = {
        {std::nullopt, eceNone, true},  {"", eceNone, true},
        {"C", eceNone, true},           {"ja", eceEUC, false},
        {"japanese", eceEUC, false},    {"JA", eceNone, true},
        {"Japanese", eceNone, true},    {"ja_JP.PCK", eceSJIS, false},
        {"ja_JP.UTF-8", eceUTF, false}, {"ja_JP.utf8", eceUTF, false},
        {"en_US.UTF-8", eceNone, true}, {"de_DE.EUC", eceNone, true},
        {"ja_JP.SJIS", eceSJIS, false}, {"ja_JP.sjis", eceSJIS, false},
        {"ja_JP.pck", eceSJIS, false},  {"C.Shift_JIS@x", eceSJIS, false},
        {"ja_JP.CP932", eceNone, true},
    };
    // Language names match case-sensitively: JA and Japanese fall back to eceNone, and unset LANG
    // reads as default.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.lang.value_or("(unset)"));
        xantest::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(ReturnKTL_Lang(anyCommandLine()), c.lang.value_or("default"));
        EXPECT_EQ(GetLocalEncoding(anyCommandLine()), c.expected);
        // GetLocalEncoding also sets this static pointer, to EUC_Japan only when it picks a
        // Japanese encoding.
        EXPECT_EQ(KI::Intermediate_Encoding, c.utf8Intermediate ? &KI::UTF_8 : &KI::EUC_Japan);
    }
}

TEST(LocalEncodingTest, KeepsItsAnswerUnlessNoLangCacheWasThere)
{
    i18ntest::GlobalCommandLine const global;
    {
        xantest::ScopedEnv noCache("NO_LANG_CACHE", "");
        xantest::ScopedEnv lang("LANG", "ja");
        EXPECT_EQ(GetLocalEncoding(anyCommandLine()), eceEUC);
    }
    // From here the variable is absent, so the SJIS answer below is kept after LANG becomes ja.
    xantest::ScopedEnv noCache("NO_LANG_CACHE", std::nullopt);
    {
        xantest::ScopedEnv lang("LANG", "ja_JP.PCK");
        EXPECT_EQ(GetLocalEncoding(anyCommandLine()), eceSJIS);
    }
    xantest::ScopedEnv lang("LANG", "ja");
    EXPECT_EQ(GetLocalEncoding(anyCommandLine()), eceSJIS);
    EXPECT_EQ(ReturnKTL_Lang(anyCommandLine()), "ja_JP.PCK");
}

TEST(LocalEncodingTest, LooksTheCodesetOfLangUpAgainOnlyWhenLangChanges)
{
    i18ntest::GlobalCommandLine const global;
    {
        xantest::ScopedEnv noCache("NO_LANG_CACHE", "1");
        struct Case {
            char const* lang;
            unsigned const& expected;
        } const cases[] = {
            {"C.SJIS", KI::Shift_JIS}, {"ja_JP.eucJP@x", KI::EUC_Japan}, {"C", KI::UTF_8},
            {"C.nothing", KI::UTF_8},  {"C.SJIS", KI::Shift_JIS},        {"C.PCK", KI::Shift_JIS},
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.lang);
            xantest::ScopedEnv lang("LANG", c.lang);
            EXPECT_EQ(LangCodesetEncoding(), c.expected);
        }
    }
    // With caching on, the EUC_Japan found for ja_JP.eucJP is still returned once LANG becomes
    // C.SJIS.
    xantest::ScopedEnv noCache("NO_LANG_CACHE", std::nullopt);
    {
        xantest::ScopedEnv lang("LANG", "ja_JP.eucJP");
        EXPECT_EQ(LangCodesetEncoding(), KI::EUC_Japan);
    }
    xantest::ScopedEnv lang("LANG", "C.SJIS");
    EXPECT_EQ(LangCodesetEncoding(), KI::EUC_Japan);
}
