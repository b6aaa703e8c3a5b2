#include "template_usage/Util.h"

#include "reports/standard/LocalOrder.h"
#include "template_usage/scanner/WordCharacters.h"
#include "template_usage/scanner/Zdata.h"
#include "template_usage/scanner/Zgen.h"
#include "template_usage/scanner/Zparse.h"

#include <algorithm>
#include <string_view>

namespace tessamor {

namespace {

// The tokens of a comment-blanked line, its comment delimiters blanked as well.
std::vector<U_String> scanningView(std::vector<U_String> const& clean, int index)
{
    return Zparse::split_into_tokens(Zparse::remove_comment_delimiters(clean[index]));
}

// Open and close brackets counted alike by both scans; `direction` is +1 when an opening
// bracket adds (forward) and -1 when it subtracts (backward).
struct Brackets {
    int parens = 0;
    int angles = 0;
    int squares = 0;

    // True when the token is a bracket and was counted.
    bool count(U_String const& token, int direction)
    {
        if (token.size() != 1)
            return false;
        switch (token[0]) {
            case '(':
                parens += direction;
                return true;
            case '<':
                angles += direction;
                return true;
            case '[':
                squares += direction;
                return true;
            case ')':
                parens -= direction;
                return true;
            case '>':
                angles -= direction;
                return true;
            case ']':
                squares -= direction;
                return true;
            default:
                return false;
        }
    }
    bool inside() const { return parens > 0 || angles > 0 || squares > 0; }
};

// The name in the local encoding, the source's, up to the end of its last word character: the
// lexer makes an operator's symbol a token of its own ("operator==" is found as "operator"). The
// name is divided as the lexer divides a line: a byte above 0x7F that begins no character is a
// token of its own, so the name's token ends before it, or is that byte when the name begins
// with it.
U_String trimmedName(U_String const& internalName)
{
    U_String const name = localOrderForm(internalName);
    std::string_view const text = name;
    WordCharacters const words = WordCharacters::local();
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::string_view const rest = text.substr(at);
        if (words.startsWithLoneByte(rest))
            return name.substr(0, at == 0 ? 1 : end);
        std::size_t const length = words.length(rest);
        if (length != 0)
            end = at + length;
        at += std::max<std::size_t>(length, 1);
    }
    return name.substr(0, end);
}

void scanBackward(std::list<int>& lines, std::vector<U_String> const& clean, int line,
                  int nameIndex)
{
    Brackets brackets;
    bool leading = true;
    std::vector<U_String> tokens = scanningView(clean, line);
    int current = line;
    int at = nameIndex - 1;
    for (;;) {
        while (at < 0) {
            if (--current < 0)
                return;
            tokens = scanningView(clean, current);
            if (tokens.empty()) {
                lines.push_front(current);
                continue;
            }
            if (tokens.front() == "#")
                return;
            lines.push_front(current);
            at = static_cast<int>(tokens.size()) - 1;
        }
        U_String const& token = tokens[at];
        if (leading && token == "(") {
            --at;
            continue;
        }
        leading = false;
        if (!brackets.count(token, -1) && !brackets.inside() &&
            (token == ";" || token == ":" || token == "}" || token == "{")) {
            if (at == static_cast<int>(tokens.size()) - 1)
                lines.pop_front();
            return;
        }
        --at;
    }
}

void scanForward(std::list<int>& lines, std::vector<U_String> const& clean, int line, int start)
{
    Brackets brackets;
    bool leading = true;
    std::vector<U_String> tokens = scanningView(clean, line);
    int current = line;
    int at = start;
    int const count = static_cast<int>(clean.size());
    for (;;) {
        while (at >= static_cast<int>(tokens.size()) || tokens.front() == "#") {
            if (++current >= count)
                return;
            lines.push_back(current);
            tokens = scanningView(clean, current);
            at = 0;
            if (tokens.empty())
                continue;
        }
        U_String const& token = tokens[at];
        if (leading && token == ")") {
            ++at;
            continue;
        }
        leading = false;
        if (!brackets.count(token, +1) && !brackets.inside()) {
            if (token == "{") {
                if (at == 0)
                    lines.pop_back();
                return;
            }
            if (token == ";")
                return;
        }
        ++at;
    }
}

}  // namespace

U_String Util::get_statement(U_String const& name, int line, U_String const& file,
                             U_String const& prefix)
{
    U_String const wanted = trimmedName(name);
    std::vector<U_String> const& raw = Zdata::get_raw_file(file);
    std::vector<U_String> const& clean = Zdata::get_clean_raw_file(file);
    // The model's lines count from 1; anything else names no line of the file.
    if (line < 1 || static_cast<std::size_t>(line) > raw.size() || clean.size() != raw.size())
        return U_String();
    int const index = line - 1;
    std::vector<U_String> const tokens = scanningView(clean, index);
    int nameIndex = -1;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == wanted) {
            nameIndex = static_cast<int>(i);
            break;
        }
    }
    if (nameIndex < 0)
        return U_String();

    std::list<int> lines{index};
    scanBackward(lines, clean, index, nameIndex);
    // An operator's symbol is a token of its own after "operator".
    scanForward(lines, clean, index, nameIndex + (wanted == "operator" ? 2 : 1));
    return add_line_numbers_to_statements(lines, clean, raw, prefix);
}

U_String Util::add_line_numbers_to_statements(std::list<int> const& lines,
                                              std::vector<U_String> const& clean,
                                              std::vector<U_String> const& raw,
                                              U_String const& prefix)
{
    std::size_t const width = Zgen::Image(static_cast<long>(raw.size())).size();
    U_String result;
    bool started = false;
    for (int index : lines) {
        if (!started &&
            Zparse::match_all_whitespace(Zparse::remove_comment_delimiters(clean[index])))
            continue;
        started = true;
        U_String const number = Zgen::Image(index + 1);
        result += prefix;
        if (number.size() < width)
            result.append(width - number.size(), ' ');
        result += number;
        result += ": ";
        result += raw[index];
        result += '\n';
    }
    return result;
}

}  // namespace tessamor
