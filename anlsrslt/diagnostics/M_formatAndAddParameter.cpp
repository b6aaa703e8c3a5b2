/*
 * Expands a message text: backslash escapes become characters, and %s slots become the
 * diagnostic's parameters.
 */
#include "M_formatAndAddParameter.h"

#include <climits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A slot number too large for an int names no parameter: it stays at INT_MAX, which is never
// an index of a parameter.
int appendDigit(int number, char digit)
{
    int const value = digit - '0';
    if (number > (INT_MAX - value) / 10)
        return INT_MAX;
    return number * 10 + value;
}

}  // namespace

U_String M_formatAndAddParameter(U_String const& text, U_BPtr<M_Diagnostic> const& diagnostic)
{
    U_String out;
    size_t i = 0;
    size_t const size = text.size();
    while (i < size) {
        char const c = text[i++];
        if (c == '\\') {
            // A trailing lone backslash, or a % followed only by digits, ends the output at that
            // point.
            if (i >= size)
                break;
            char const escaped = text[i++];
            // A backslash before n or t gives a newline or tab; before any other character it
            // gives that character, so a backslash before % yields a plain %.
            out += escaped == 'n' ? '\n' : (escaped == 't' ? '\t' : escaped);
        } else if (c == '%') {
            int number = 0;
            while (i < size && isDigit(text[i]))
                number = appendDigit(number, text[i++]);
            if (i >= size)
                break;
            char const after = text[i++];
            if (after == 's') {
                // Slots count from 1, and %s or %0s mean the first. With two parameters, %2s shows
                // the second and %3s shows "{parameter 3 not available}".
                int const index = number > 0 ? number - 1 : 0;
                if (index < diagnostic->parameters())
                    out += diagnostic->parameter(index).getRepresentation();
                else
                    out += "{parameter " + std::to_string(static_cast<long long>(index) + 1) +
                           " not available}";
            } else {
                // Any other character after % is copied back with its number, so "%5d" stays "%5d"
                // while leading zeros are lost.
                out += '%';
                if (number > 0)
                    out += std::to_string(number);
                out += after;
            }
        } else {
            out += c;
        }
    }
    return out;
}
