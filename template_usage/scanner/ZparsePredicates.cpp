/*
 * Line-level tests and splitters that work only on the text they are given. Blanks are space and
 * tab only. Where a character outside ASCII matters, the run's local encoding is asked through
 * WordCharacters or TextCharacters: directive names, identifiers and a trailing backslash. Every
 * function returns a fresh result and leaves its argument unchanged.
 */
#include "template_usage/scanner/Zparse.h"

#include "foundation/U_Utf8.h"
#include "i18n/TextCharacters.h"
#include "template_usage/scanner/WordCharacters.h"

#include <string_view>

namespace {

// A carriage return or form feed is not a blank here, so "\r" alone is not all white space.
constexpr char const* blanks = " \t";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "@" and "$" belong to identifiers but end a directive's name.
bool continuesDirectiveName(std::string_view rest)
{
    // For example, with name "define", "#defineX" fails because X continues the name, while
    // "#define(" and "#define@" both match.
    return WordCharacters::local().length(rest) != 0 && rest.front() != '@' && rest.front() != '$';
}

bool firstNonBlankIs(U_String const& text, char wanted)
{
    // Empty text or text of blanks only gives false.
    auto const first = text.find_first_not_of(blanks);
    return first != U_String::npos && text[first] == wanted;
}

}  // namespace

// True for empty text as well.
bool Zparse::match_all_whitespace(U_String const& text)
{
    return text.find_first_not_of(blanks) == U_String::npos;
}

// A tab makes this false. Blanked comment lines hold spaces only, which is why
// get_pre_processor_statement uses this test.
bool Zparse::match_is_all_spaces(U_String const& text)
{
    return text.find_first_not_of(' ') == U_String::npos;
}

bool Zparse::match_whitespace_then_hash(U_String const& text)
{
    return firstNonBlankIs(text, '#');
}

bool Zparse::match_token_is_whitespace_then_colon(U_String const& text)
{
    return firstNonBlankIs(text, ':');
}

// The byte 0x5C that ends a line is a backslash only where a character of the local encoding
// begins: "// 表" in Shift_JIS ends in the trail byte of 表 and continues nothing.
bool Zparse::match_trailing_backslash_and_whitespace(U_String const& text)
{
    auto const last = text.find_last_not_of(blanks);
    if (last == U_String::npos || text[last] != '\\')
        return false;
    std::string_view const before = std::string_view(text).substr(0, last);
    // When every byte before the backslash is ASCII, no lead byte can precede it, so the encoding
    // is not consulted.
    return isAsciiText(before) || TextCharacters::local().cut(text, last) == last;
}

bool Zparse::match_trailing_comment_that_spans_lines(U_String const& text)
{
    auto const last = text.find_last_not_of(blanks);
    return last != U_String::npos && last > 0 && text[last - 1] == '/' && text[last] == '*';
}

bool Zparse::match_hash_directive(U_String const& text, U_String const& name)
{
    auto const hash = text.find_first_not_of(blanks);
    if (hash == U_String::npos || text[hash] != '#')
        return false;
    // Blanks are allowed between "#" and the name, so "  #  include <a>" matches "include".
    auto const word = text.find_first_not_of(blanks, hash + 1);
    if (word == U_String::npos || text.size() - word < name.size())
        return false;
    if (text.compare(word, name.size(), name) != 0)
        return false;
    return !continuesDirectiveName(std::string_view(text).substr(word + name.size()));
}

bool Zparse::match_hash_define_directive(U_String const& text)
{
    return match_hash_directive(text, "define");
}

bool Zparse::match_token_is_identifier(U_String const& text)
{
    // The whole text must be a single word run that does not start with a digit. For example, "a1"
    // is an identifier, but "1a" and "a-b" are not.
    return !text.empty() && !isDigit(text[0]) && WordCharacters::local().run(text) == text.size();
}

U_String Zparse::remove_comment_delimiters(U_String const& text)
{
    U_String result = text;
    for (char const* delimiter : {"/*", "//", "*/"}) {
        for (auto at = result.find(delimiter); at != U_String::npos;
             at = result.find(delimiter, at + 2)) {
            result[at] = ' ';
            result[at + 1] = ' ';
        }
    }
    return result;
}

std::vector<U_String> Zparse::split_on_char_precise(U_String const& text, char separator)
{
    std::vector<U_String> fields;
    std::size_t start = 0;
    // Adjacent separators give empty fields, but a trailing one adds none, and empty text gives
    // none: "a,,b," gives "a", "", "b".
    for (auto at = text.find(separator); at != U_String::npos; at = text.find(separator, start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    if (start < text.size())
        fields.push_back(text.substr(start));
    return fields;
}

std::vector<U_String> Zparse::split_on_char_sequence(U_String const& text, char separator)
{
    std::vector<U_String> fields;
    std::size_t start = 0;
    // A run of separators counts as one, and a trailing run adds no field. A leading separator
    // still gives an empty first field: ",a,,b" gives "", "a", "b".
    for (auto at = text.find(separator); at != U_String::npos; at = text.find(separator, start)) {
        fields.push_back(text.substr(start, at - start));
        start = text.find_first_not_of(separator, at);
        if (start == U_String::npos)
            return fields;
    }
    if (start < text.size())
        fields.push_back(text.substr(start));
    return fields;
}

U_String Zparse::extract_string_between(U_String const& text, char open, char close)
{
    auto const opening = text.find(open);
    if (opening == U_String::npos)
        return U_String();
    // The close is the first one after the opening, with no nesting: "(a(b)c)" gives "a(b". A
    // missing close takes the rest of the text, and a missing open gives empty text.
    auto closing = text.find(close, opening + 1);
    if (closing == U_String::npos)
        closing = text.size();
    return text.substr(opening + 1, closing - opening - 1);
}
