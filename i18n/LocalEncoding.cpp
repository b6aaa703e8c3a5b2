#include "i18n/LocalEncoding.h"

#include "i18n/KX_International.h"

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
    if (KX_International::Locale_Encoding(language) == KX_International::UTF_8)
        return eceUTF;
    if (language == "ja" || language == "japanese")
        return eceEUC;
    if (language == "ja_JP.PCK")
        return eceSJIS;
    return eceNone;
}

}  // namespace

U_String ReturnKTL_Lang(C_CmdArgs const&)
{
    static U_String language;
    static bool recompute = true;
    if (recompute) {
        recompute = langCacheDisabled();
        char const* lang = std::getenv("LANG");
        language = lang ? lang : "default";
    }
    return language;
}

ExtendedCharEncoding GetLocalEncoding(C_CmdArgs const& args)
{
    static ExtendedCharEncoding encoding = eceNone;
    static bool recompute = true;
    if (!recompute)
        return encoding;
    encoding = eceNone;
    recompute = langCacheDisabled();
    encoding = decide(ReturnKTL_Lang(args));
    KX_International::UTF8_Intermediate(encoding == eceNone);
    return encoding;
}
