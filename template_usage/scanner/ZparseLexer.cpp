#include "template_usage/scanner/LiteralText.h"
#include "template_usage/scanner/WordCharacters.h"
#include "template_usage/scanner/Zgen.h"
#include "template_usage/scanner/Zparse.h"

#include <cstring>
#include <string_view>

namespace {

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool isLonePunctuator(char c)
{
    return c != '\0' && std::strchr(",;{}[]()\\", c) != nullptr;
}

std::size_t digitRunEnd(std::string_view text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// The length of the continuation that the punctuator table gives for the character at index k
// of the run, or 0 when no row joins it with what follows inside the run.
std::size_t continuationLength(std::string_view run, std::size_t k)
{
    char const c = run[k];
    std::string_view const rest = run.substr(k + 1);
    for (Zparse::lex_table_row const& row : Zparse::lex_table) {
        if (row.first_char != c || row.num_continuations < 1)
            continue;
        for (int i = 0; i < row.num_continuations; ++i) {
            U_String const& continuation = row.continuations[static_cast<std::size_t>(i)];
            if (rest.substr(0, continuation.size()) == continuation)
                return continuation.size();
        }
    }
    return 0;
}

// The three scanners work on views of the expanded line, so that a long line is not copied at
// every token start. A literal is read by the characters of the local encoding: a trail byte
// 0x5C of Shift_JIS escapes nothing.
std::string_view quotedLiteral(std::string_view text, TextCharacters const& characters)
{
    if (text.size() < 2)
        return text;
    bool escaped = false;
    std::size_t const close = closingQuote(text.substr(1), text[0], escaped, characters);
    return close == std::string_view::npos ? text : text.substr(0, close + 2);
}

std::string_view numberLiteral(std::string_view text)
{
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::size_t i = 2;
        while (i < text.size() && isHexDigit(text[i]))
            ++i;
        return text.substr(0, i);
    }
    std::size_t i = digitRunEnd(text, 0);
    if (i < text.size() && text[i] == '.')
        ++i;
    if (i == 0)
        return {};
    i = digitRunEnd(text, i);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        i = digitRunEnd(text, i);
    }
    return text.substr(0, i);
}

// On success the three tokens' columns and the number of characters they cover; 0 otherwise.
std::size_t angleInclude(std::string_view text, std::size_t columns[3])
{
    if (text.empty() || text[0] != '#')
        return 0;
    std::size_t const word = text.find_first_not_of(" \t", 1);
    if (word == std::string_view::npos || text.substr(word, 7) != "include")
        return 0;
    std::size_t const open = text.find_first_not_of(" \t", word + 7);
    if (open == std::string_view::npos || text[open] != '<')
        return 0;
    std::size_t const close = text.find('>', open + 1);
    if (close == std::string_view::npos)
        return 0;
    columns[0] = 0;
    columns[1] = word;
    columns[2] = open;
    return close + 1;
}

// The length of the run of word characters, or of punctuation characters, that begins at pos;
// the character at pos itself is not tested for white space. Sizes, not the 32-bit position of
// the class's interface, so that a line of any length is measured right. Every punctuation
// character is a single byte.
std::size_t runLength(std::string_view text, std::size_t pos, WordCharacters const& words)
{
    if (pos >= text.size())
        return 0;
    if (std::size_t const word = words.run(text.substr(pos)); word != 0)
        return word;
    std::size_t end = pos + 1;
    while (end < text.size() && words.length(text.substr(end)) == 0 && !isWhiteSpace(text[end]))
        ++end;
    return end - pos;
}

}  // namespace

unsigned int Zparse::count_to_word_boundary(U_String const& text, unsigned int pos)
{
    return static_cast<unsigned int>(runLength(text, pos, WordCharacters::local()));
}

U_String Zparse::extract_quoted_literal(U_String const& text)
{
    return U_String(quotedLiteral(text, TextCharacters::local()));
}

U_String Zparse::extract_number_literal(U_String const& text)
{
    // Only "0x" and "0X" open a hexadecimal literal; a lower-casing by the locale is not asked.
    return U_String(numberLiteral(text));
}

void Zparse::split_angle_include_directive(U_String const& text, int& consumed,
                                           std::vector<U_String>& tokens, std::vector<int>& columns)
{
    tokens.clear();
    columns.clear();
    std::size_t at[3];
    std::size_t const covered = angleInclude(text, at);
    consumed = static_cast<int>(covered);
    if (covered == 0)
        return;
    tokens = {"#", "include", text.substr(at[2], covered - at[2])};
    columns = {0, static_cast<int>(at[1]), static_cast<int>(at[2])};
}

void Zparse::split_line_into_tokens_and_positions(U_String const& line,
                                                  std::vector<U_String>& tokens,
                                                  std::vector<int>& positions)
{
    tokens.clear();
    positions.clear();
    U_String const expanded = Zgen::Expand_Tabs(line, 8);
    WordCharacters const words = WordCharacters::local();
    std::size_t const size = expanded.size();
    std::size_t p = expanded.find_first_not_of(' ');
    while (p != U_String::npos && p < size) {
        auto const append = [&](U_String token, std::size_t column) {
            tokens.push_back(std::move(token));
            positions.push_back(static_cast<int>(column));
        };
        std::size_t const n = runLength(expanded, p, words);
        std::size_t step = 0;
        std::string_view const rest = std::string_view(expanded).substr(p);
        std::size_t includeColumns[3];
        std::size_t const covered = angleInclude(rest, includeColumns);
        if (covered != 0) {
            append("#", p);
            append("include", p + includeColumns[1]);
            append(U_String(rest.substr(includeColumns[2], covered - includeColumns[2])),
                   p + includeColumns[2]);
            step = covered;
        } else if (rest.substr(0, 3) == "...") {
            append("...", p);
            step = 3;
        } else if (std::string_view const number = numberLiteral(rest); !number.empty()) {
            append(U_String(number), p);
            step = number.size();
        } else if (isQuote(expanded[p])) {
            std::string_view const literal = quotedLiteral(rest, words.characters());
            append(U_String(literal), p);
            step = literal.size();
        } else if (n == 1 || words.length(rest) != 0) {
            append(expanded.substr(p, n), p);
            step = n;
        } else {
            // A run of punctuation characters, split into the longest punctuators the table
            // offers. A quote inside it starts a literal that may reach beyond the run.
            std::string_view const run = std::string_view(expanded).substr(p, n);
            std::size_t k = 0;
            step = n;
            while (k < n) {
                char const c = run[k];
                if (isQuote(c)) {
                    std::string_view const literal =
                        quotedLiteral(rest.substr(k), words.characters());
                    append(U_String(literal), p + k);
                    step = k + literal.size();
                    break;
                }
                std::size_t m = 1;
                if (k + 1 < n && !isLonePunctuator(c))
                    m += continuationLength(run, k);
                // A full stop that ends the run before a digit is left to the number test.
                if (m == 1 && c == '.' && k > 0 && p + k + 1 < size &&
                    isDigit(expanded[p + k + 1])) {
                    step = k;
                    break;
                }
                append(U_String(run.substr(k, m)), p + k);
                k += m;
            }
        }
        p = expanded.find_first_not_of(" \t", p + step);
    }
}

std::vector<U_String> Zparse::split_into_tokens(U_String const& line)
{
    std::vector<U_String> tokens;
    std::vector<int> columns;
    split_line_into_tokens_and_positions(line, tokens, columns);
    return tokens;
}
