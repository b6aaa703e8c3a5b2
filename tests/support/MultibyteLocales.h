#pragma once

#include "i18n/ExtendedCharEncoding.h"
#include "support/GlobalState.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

#include <string>

namespace xantest {

// The locales whose texts have characters of more than one byte: the local encoding that a run
// works out from each LANG and the iconv name of the codeset its sources are written in.
struct MultibyteLocale {
    char const* language;
    ExtendedCharEncoding local;
    char const* codeset;
};

inline constexpr MultibyteLocale multibyteLocales[] = {
    {"C", eceNone, "UTF-8"},
    {"C.UTF-8", eceNone, "UTF-8"},
    {"ja_JP.UTF-8", eceUTF, "UTF-8"},
    {"ja_JP.eucJP", eceNone, "EUC-JP"},
    {"ja", eceEUC, "EUC-JP"},
    {"ja_JP.PCK", eceSJIS, "SHIFT_JIS"},
    {"ja_JP.SJIS", eceSJIS, "SHIFT_JIS"},
};

// Identifiers outside ASCII, in UTF-8. In Shift_JIS the first byte pair of 表示ox5 and of ソox5
// ends in 0x5C, a backslash's byte, and each half-width katakana (ｶﾀ, ｱｲox5, Bｱox5, Dataﾃﾞｰﾀ型)
// is a character of one byte; é has no Shift_JIS form.
inline constexpr char const* namesOutsideAscii[] = {
    "\u65E5\u672Cox5", "B\u00E9\u65E5ox5", "\u8868\u793Aox5", "\u30BDox5",
    "\uFF76\uFF80",    "\uFF71\uFF72ox5",  "B\uFF71ox5",      "Data\uFF83\uFF9E\uFF70\uFF80\u578B",
};

// Calls check with each of those names in the local form of each locale that has one, under that
// locale as a run sets it up (ScopedRunLocale).
template <typename Check>
void forEachLocalName(Check const& check)
{
    for (MultibyteLocale const& locale : multibyteLocales) {
        for (char const* name : namesOutsideAscii) {
            std::string const local = iconvText(name, locale.codeset, "UTF-8");
            if (local.empty())
                continue;
            SCOPED_TRACE(std::string(locale.language) + " " + name);
            ScopedRunLocale const run(locale.language, locale.local);
            check(local);
        }
    }
}

}  // namespace xantest
