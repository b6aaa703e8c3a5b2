#include "foundation/U_ErrorText.h"

#include <locale.h>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

namespace {

// The locale of the LANG it was made from. Made again only when LANG says something new: the
// tests of one process run under many.
struct LanguageLocale {
    std::optional<U_String> language;
    locale_t locale = nullptr;
};

// The same answer as setlocale(LC_ALL, getenv("LANG")) gives the run: an unset LANG leaves the
// C locale the process starts in, as does a LANG that no installed locale answers.
locale_t makeLocale(char const* language)
{
    locale_t const made =
        language != nullptr ? ::newlocale(LC_ALL_MASK, language, nullptr) : nullptr;
    return made != nullptr ? made : ::newlocale(LC_ALL_MASK, "C", nullptr);
}

locale_t languageLocale()
{
    // Never destroyed: a file closed while the process ends may still need its cause told.
    static LanguageLocale* const cached = new LanguageLocale;
    char const* const language = std::getenv("LANG");
    bool const same = language != nullptr ? cached->language == language : !cached->language;
    if (same && cached->locale != nullptr)
        return cached->locale;
    if (cached->locale != nullptr)
        ::freelocale(cached->locale);
    cached->locale = makeLocale(language);
    cached->language = language != nullptr ? std::optional<U_String>(language) : std::nullopt;
    return cached->locale;
}

}  // namespace

U_String U_ErrorText(int errorNumber)
{
    // A failure on another thread must not find the locale half made or freed.
    static std::mutex mutex;
    std::lock_guard<std::mutex> const lock(mutex);
    locale_t const locale = languageLocale();
    // Without memory for even the C locale the process's own locale has to do.
    return locale != nullptr ? ::strerror_l(errorNumber, locale) : std::strerror(errorNumber);
}

U_String U_ErrorCause(int errorNumber)
{
    return errorNumber != 0 ? " (" + U_ErrorText(errorNumber) + ")" : U_String();
}
