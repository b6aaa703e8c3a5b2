#pragma once

#include <string_view>

// The codeset that a language setting names after its first "." ("SJIS" in "ja_JP.SJIS@x",
// up to an "@"); empty when it has no ".".
std::string_view languageCodeset(std::string_view language);

// Whether the language setting's codeset is Shift_JIS under one of its names ("ja_JP.PCK",
// "ja_JP.SJIS", "C.Shift_JIS", ...), whether or not the C library has such a locale. Codeset
// names compare as the C library compares them when it looks a locale up: ASCII case and every
// byte that is neither letter nor digit left out.
bool namesShiftJis(std::string_view language);
