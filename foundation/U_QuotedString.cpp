/*
 * Skips leading blanks, keeps an optional L prefix, then collects characters until the closing
 * quote or, for a bare word, the next blank.
 */
#include "foundation/U_QuotedString.h"

std::istream& operator>>(std::istream& in, U_QuotedString token)
{
    U_String& text = token.target();
    // Only blanks separate tokens; a tab or a line end belongs to the token.
    while (in.peek() == ' ') {
        in.get();
    }
    char c = '\0';
    if (!in.get(c)) {
        return in;
    }
    if (c == 'L') {
        text += c;
        if (!in.get(c)) {
            return in;
        }
    }
    char const terminator = c == '"' || c == '\'' ? c : ' ';
    text += c;
    // A backslash shields the character after it, so an escaped quote does not end a quoted token;
    // a stream that ends first leaves the token without its closing quote.
    bool escaped = false;
    while (in.get(c)) {
        text += c;
        if (escaped) {
            escaped = false;
        } else if (c == terminator) {
            if (terminator == ' ') {
                text.pop_back();
            }
            break;
        } else {
            escaped = c == '\\';
        }
    }
    return in;
}
