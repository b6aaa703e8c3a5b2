/*
 * Table-driven checks of languageCodeset, which cuts the codeset out of a locale name, and
 * namesShiftJis, which says whether that codeset is a Shift_JIS name; SCOPED_TRACE tags each
 * failure with its name.
 */
#include "i18n/LanguageCodeset.h"

#include <gtest/gtest.h>

#include <string>

TEST(LanguageCodesetTest, TakesTheCodesetAfterTheFirstDotUpToAnAt)
{
    struct Case {
        char const* language;
        char const* codeset;
    } const cases[] = {
        {"ja_JP.SJIS", "SJIS"}, {"ja_JP.SJIS@x", "SJIS"}, {"C.a.b", "a.b"}, {"ja", ""},
        {"ja_JP.", ""},         {"ja@x.SJIS", "SJIS"},    {"", ""},         {".@", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(languageCodeset(c.language), c.codeset);
    }
}

// Case is ignored, but CP932, Windows-31J and SJIS2 are not Shift_JIS, and a name without a
// codeset (SJIS, ja_JP.@SJIS) is false.
TEST(LanguageCodesetTest, KnowsShiftJisUnderEveryNameTheCLibraryFindsItBy)
{
    struct Case {
        char const* language;
        bool shiftJis;
    } const cases[] = {
        {"ja_JP.PCK", true},
        {"ja_JP.pck", true},
        {"JA_JP.PCK", true},
        {"ja_JP.SJIS", true},
        {"ja_JP.sjis", true},
        {"ja_JP.SJIS@euro", true},
        {"C.SJIS", true},
        {"ja_JP.Shift_JIS", true},
        {"ja_JP.SHIFT_JIS", true},
        {"ja_JP.Shift-JIS", true},
        {"ja_JP.ShiftJIS", true},
        {"ja_JP.shiftjis", true},
        {"ja_JP.MS_Kanji", true},
        {"ja_JP.csShiftJIS", true},
        {"ja_JP.S.J.I.S", true},
        {"ja_JP.CP932", false},
        {"ja_JP.Windows-31J", false},
        {"ja_JP.SJIS2", false},
        {"ja_JP.Shift_JISX0213", false},
        {"ja_JP.eucJP", false},
        {"ja_JP.UTF-8", false},
        {"SJIS", false},
        {"PCK", false},
        {"ja_JP.", false},
        {"ja_JP.@SJIS", false},
        {"", false},
        {"ja", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(namesShiftJis(c.language), c.shiftJis);
    }
}
