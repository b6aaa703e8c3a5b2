#include "frame/C_ProductConfigsLanguages.h"

#include "i18n/KX_International.h"

namespace {

// Only the ja of ja_JP when the name is long enough to hold more than a language.
constexpr U_String::size_type languageLength = 2;

std::vector<KX_String> localeNames()
{
    U_String const locale = KX_International::LanguageCountryCode();
    if (locale.size() > languageLength) {
        return {KX_String::create(locale.substr(0, languageLength)), KX_String::create(locale)};
    }
    return {KX_String::create(locale)};
}

}  // namespace

std::vector<KX_String> getLanguageNames(char const* separator, ExtendedCharEncoding encoding)
{
    U_String const japanese = U_String("jp") + separator;
    switch (encoding) {
        case eceUTF:
            return localeNames();
        case eceNone:
            return {};
        case eceEUC:
            return {KX_String::create(japanese + "euc")};
        case eceSJIS:
            return {KX_String::create(japanese + "sj")};
        default:
            // The 7-bit JIS variants and eceInvalid have no file of their own: the name ends in
            // the separator.
            return {KX_String::create(japanese)};
    }
}

KX_String findLanguageVariant(std::vector<KX_String> const& names,
                              std::function<KX_String(KX_String const&)> const& candidateFor,
                              bool (*accept)(KX_String const&), KX_String const& fallback)
{
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        KX_String candidate = candidateFor(*name);
        if (accept(candidate)) {
            return candidate;
        }
    }
    return fallback;
}
