#pragma once

#include <string>

#include "foundation/U_String.h"
#include "i18n/ExtendedCharEncoding.h"

class C_CmdArgs;

// The run's local encoding from LANG ("ja"/"japanese" EUC-JP, any name of the Shift_JIS codeset
// ("ja_JP.PCK", "ja_JP.SJIS") Shift_JIS, a UTF-8 locale UTF-8, anything else plain bytes); also
// makes UTF-8 the intermediate encoding when no Japanese or UTF-8 locale was found. Computed once,
// unless NO_LANG_CACHE was present at the previous computation. The command line is not read.
ExtendedCharEncoding GetLocalEncoding(C_CmdArgs const& args);

// LANG ("default" when unset), cached like GetLocalEncoding.
U_String ReturnKTL_Lang(C_CmdArgs const& args);

// The registry's number of the codeset that a language setting names after its dot ("eucJP" in
// "ja_JP.eucJP", up to an "@"): what the texts of a run whose local encoding is eceNone are
// written in. UTF-8's number when the setting names no codec the registry knows.
unsigned CodesetEncoding(U_String const& language);

// The CodesetEncoding of LANG as ReturnKTL_Lang gives it. The section writer asks for it for
// every text outside ASCII, and the registry's lookup costs thousands of instructions: it is made
// again only when LANG says something new.
unsigned LangCodesetEncoding();

// What GetLocalEncoding, ReturnKTL_Lang, LangCodesetEncoding and
// KX_International::LanguageCountryCode keep between calls. An open answer is worked out again at
// the next call; a process starts with all open.
struct LocalEncodingCache {
    U_String language;
    bool languageOpen = true;
    ExtendedCharEncoding encoding = eceNone;
    bool encodingOpen = true;
    std::string languageCountry;
    bool languageCountryOpen = true;
    // The codeset of codesetLanguage; 0 while open.
    unsigned codeset = 0;
    U_String codesetLanguage;
};
LocalEncodingCache& localEncodingCache();
