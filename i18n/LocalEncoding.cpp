/*
 * Works out the run's local encoding and LANG's codeset number from the environment, keeping each
 * answer in the shared LocalEncodingCache. currentLanguage reads LANG and feeds both the encoding
 * decision and the codeset lookup. An answer is recomputed at the next call only while
 * NO_LANG_CACHE was set when it was last computed.
 */
#include "i18n/LocalEncoding.h"

#include "i18n/KX_International.h"
#include "i18n/LanguageCodeset.h"

#include <cstdlib>

namespace {

bool langCacheDisabled()
{
    return std::getenv("NO_LANG_CACHE") != nullptr;
}

ExtendedCharEncoding decide(U_String const& language)
{
    if (language.empty())
        return eceNone;
    // The UTF-8 test comes first, so "ja_JP.UTF-8" gives eceUTF; only the bare names "ja" and
    // "japanese" mean EUC-JP.
    if (KX_International::Locale_Encoding(language) == KX_International::UTF_8)
        return eceUTF;
    if (language == "ja" || language == "japanese")
        return eceEUC;
    if (namesShiftJis(language))
        return eceSJIS;
    return eceNone;
}

U_String const& currentLanguage()
{
    LocalEncodingCache& cache = localEncodingCache();
    if (cache.languageOpen) {
        // The entry stays open, so LANG is read again at the next call, only while NO_LANG_CACHE
        // is set.
        cache.languageOpen = langCacheDisabled();
        char const* lang = std::getenv("LANG");
        cache.language = lang ? lang : "default";
    }
    return cache.language;
}

}  // namespace

LocalEncodingCache& localEncodingCache()
{
    static LocalEncodingCache cache;
    return cache;
}

U_String ReturnKTL_Lang(C_CmdArgs const&)
{
    return currentLanguage();
}

ExtendedCharEncoding GetLocalEncoding(C_CmdArgs const& args)
{
    LocalEncodingCache& cache = localEncodingCache();
    if (!cache.encodingOpen)
        return cache.encoding;
    cache.encoding = eceNone;
    cache.encodingOpen = langCacheDisabled();
    cache.encoding = decide(ReturnKTL_Lang(args));
    // Runs on each recomputation but not on cached returns; UTF-8 becomes the intermediate only
    // when no Japanese or UTF-8 locale was found.
    KX_International::UTF8_Intermediate(cache.encoding == eceNone);
    return cache.encoding;
}

unsigned CodesetEncoding(U_String const& language)
{
    // Some names of Shift_JIS ("PCK") are no codec's.
    if (namesShiftJis(language))
        return KX_International::Shift_JIS;
    std::string_view const name = languageCodeset(language);
    // A setting without a dot, such as "C" or "default", falls back to UTF_8.
    if (name.empty())
        return KX_International::UTF_8;
    unsigned const codeset = KX_International::Encoding(U_String(name));
    // A number of 0, Invalid_Encoding, or a codec that is not COTS all count as unknown and give
    // UTF_8.
    bool const known = codeset != 0 && codeset != KX_International::Invalid_Encoding &&
                       KX_International::Is_COTS(codeset);
    return known ? codeset : KX_International::UTF_8;
}

unsigned LangCodesetEncoding()
{
    LocalEncodingCache& cache = localEncodingCache();
    U_String const& language = currentLanguage();
    // A codeset of 0 marks the entry open, so the first call always computes it; a changed LANG
    // string also forces a recomputation.
    if (cache.codeset == 0 || language != cache.codesetLanguage) {
        cache.codeset = CodesetEncoding(language);
        cache.codesetLanguage = language;
    }
    return cache.codeset;
}
