/*
 * Implements case-insensitive prefix comparison, translation of message escapes and integer
 * formatting that does not depend on the locale.
 */
#include "foundation/U_Conversions.h"

#include <cctype>
#include <locale>
#include <sstream>

namespace {

U_String lowered(U_String text, unsigned int n)
{
    // Truncating first makes strings that differ only after n bytes compare equal, e.g. "ABCx" and
    // "abcy" with n = 3 give 0.
    if (text.size() > n) {
        text.resize(n);
    }
    for (char& c : text) {
        auto const byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte)) {
            c = static_cast<char>(std::tolower(byte));
        }
    }
    return text;
}

char translatedEscape(char c)
{
    // A '\0' result means no known escape, and the caller then copies the backslash unchanged.
    switch (c) {
        case 'n':
            return '\n';
        case 't':
            return '\t';
        case '\\':
            return '\\';
        default:
            return '\0';
    }
}

}  // namespace

int U_strnicmp(U_String a, U_String b, unsigned int n)
{
    // std::string compares its bytes as unsigned char, and a proper prefix first.
    return lowered(std::move(a), n).compare(lowered(std::move(b), n));
}

U_String U_translateMsgEscapes(U_String const& text)
{
    U_String result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The i + 1 check leaves a trailing backslash as it is. After a translation, i skips the
        // escaped character, so a doubled backslash followed by n becomes one backslash and an n,
        // not a line break.
        char const translated =
            text[i] == '\\' && i + 1 < text.size() ? translatedEscape(text[i + 1]) : '\0';
        if (translated != '\0') {
            result += translated;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

U_String U_IntToString(int value)
{
    std::ostringstream out;
    // The classic locale keeps grouping separators out, so 1234567 is always written as "1234567".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}
