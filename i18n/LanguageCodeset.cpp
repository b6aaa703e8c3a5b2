#include "i18n/LanguageCodeset.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Every name of Shift_JIS that a locale is known by, as the C library compares them. The
// Windows code page that extends it is another codeset and is not among them.
constexpr std::array<std::string_view, 5> shiftJisNames = {
    "pck", "sjis", "shiftjis", "mskanji", "csshiftjis",
};

std::string comparable(std::string_view codeset)
{
    std::string name;
    for (char const c : codeset) {
        if (c >= 'A' && c <= 'Z')
            name += static_cast<char>(c - 'A' + 'a');
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            name += c;
    }
    return name;
}

}  // namespace

std::string_view languageCodeset(std::string_view language)
{
    auto const dot = language.find('.');
    if (dot == std::string_view::npos)
        return {};
    std::string_view const codeset = language.substr(dot + 1);
    return codeset.substr(0, codeset.find('@'));
}

bool namesShiftJis(std::string_view language)
{
    std::string const name = comparable(languageCodeset(language));
    return std::find(shiftJisNames.begin(), shiftJisNames.end(), name) != shiftJisNames.end();
}
