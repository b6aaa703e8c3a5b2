#include "CauseText.h"

#include <locale.h>
#include <cstring>

namespace xantest {

std::string causeText(int errorNumber, char const* language)
{
    locale_t made = language != nullptr ? ::newlocale(LC_ALL_MASK, language, nullptr) : nullptr;
    if (made == nullptr)
        made = ::newlocale(LC_ALL_MASK, "C", nullptr);
    // The thread's own locale for one call of strerror, as a run that set it would call it.
    locale_t const previous = ::uselocale(made);
    std::string text = std::strerror(errorNumber);
    ::uselocale(previous);
    ::freelocale(made);
    return text;
}

}  // namespace xantest
