#include "reports/options/ProductOptionValues.h"

#include <algorithm>

namespace ProductOptionValues {

namespace {

// What a byte of the line is to the split.
enum class Role : unsigned char { plain, quoted, opener, closer };

bool isQuote(char c)
{
    return c == '\'' || c == '"';
}

bool isEscapedQuote(U_String const& line, std::size_t i)
{
    return line[i] == '\\' && i + 1 < line.size() && isQuote(line[i + 1]);
}

// The position of the quote that closes the one at `start`, npos when none does. When none
// closes it, no later quote of its kind does either, so a search never repeats.
std::size_t closingQuote(U_String const& line, std::size_t start)
{
    for (std::size_t i = start + 1; i < line.size(); ++i) {
        if (isEscapedQuote(line, i))
            ++i;
        else if (line[i] == line[start])
            return i;
    }
    return U_String::npos;
}

char openerOf(char closer)
{
    return closer == ']' ? '[' : '{';
}

// One pass: quoted texts first, then brackets matched through a stack, so that an opening
// bracket without its closer stays plain.
std::vector<Role> roles(U_String const& line)
{
    std::vector<Role> role(line.size(), Role::plain);
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char const c = line[i];
        if (isEscapedQuote(line, i)) {
            ++i;
        } else if (isQuote(c)) {
            std::size_t close = closingQuote(line, i);
            if (close == U_String::npos && c == '\'')
                continue;
            close = std::min(close, line.size() - 1);
            for (std::size_t j = i; j <= close; ++j)
                role[j] = Role::quoted;
            i = close;
        } else if (c == '[' || c == '{') {
            open.push_back(i);
        } else if ((c == ']' || c == '}') && !open.empty() && line[open.back()] == openerOf(c)) {
            role[open.back()] = Role::opener;
            role[i] = Role::closer;
            open.pop_back();
        }
    }
    return role;
}

}  // namespace

std::vector<U_String> split(U_String const& line)
{
    std::vector<Role> const role = roles(line);
    std::vector<U_String> values;
    std::size_t start = 0;
    std::size_t depth = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (role[i] == Role::opener) {
            ++depth;
        } else if (role[i] == Role::closer) {
            --depth;
        } else if (line[i] == ',' && role[i] == Role::plain && depth == 0) {
            values.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    values.push_back(line.substr(start));
    return values;
}

}  // namespace ProductOptionValues
