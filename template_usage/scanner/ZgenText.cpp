#include "foundation/U_FileStat.h"
#include "template_usage/scanner/Zgen.h"

#include <algorithm>
#include <charconv>

U_String Zgen::Image(long value)
{
    char digits[24];
    auto const result = std::to_chars(digits, digits + sizeof digits, value);
    return U_String(digits, result.ptr);
}

U_String Zgen::Rtrim(U_String const& text, U_String const& set)
{
    if (text.empty())
        return text;
    auto const last = text.find_last_not_of(set);
    if (last == U_String::npos)
        return U_String();
    return text.substr(0, last + 1);
}

U_String Zgen::Ltrim(U_String const& text, U_String const& set)
{
    auto const first = text.find_first_not_of(set);
    // A text made only of set characters stays whole here, where Rtrim empties it.
    if (first == U_String::npos)
        return text;
    return text.substr(first);
}

U_String Zgen::Trim(U_String const& text, U_String const& set)
{
    if (text.empty())
        return text;
    return Ltrim(Rtrim(text, set), set);
}

void Zgen::Global_Replace(U_String& text, U_String const& search, U_String const& replacement)
{
    if (text.empty() || search.empty())
        return;
    auto position = text.find(search);
    if (position == U_String::npos)
        return;
    // Build the result once rather than splicing in place: a text with many occurrences would
    // otherwise move its tail for every one of them.
    U_String result;
    result.reserve(text.size());
    std::size_t from = 0;
    while (position != U_String::npos) {
        result.append(text, from, position - from);
        result += replacement;
        from = position + search.size();
        // The replacement is never searched again, so one that holds the search text ends.
        position = text.find(search, from);
    }
    result.append(text, from, U_String::npos);
    text = std::move(result);
}

U_String Zgen::ustring_lower(U_String const& text)
{
    U_String result = text;
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

U_String Zgen::Expand_Tabs(U_String const& text, int width)
{
    // No caller passes a width outside 1 to 9; a smaller one is taken as 1 rather than divide by
    // zero, and a larger one gets exact stops.
    std::size_t const stop = width < 1 ? 1 : static_cast<std::size_t>(width);
    U_String result;
    result.reserve(text.size());
    for (char const c : text) {
        if (c == '\t') {
            std::size_t const length = result.size();
            result.append((length + stop) / stop * stop - length, ' ');
        } else {
            result += c;
        }
    }
    return result;
}

bool Zgen::files_are_same(U_String const& first, U_String const& second)
{
    return U_FileStat::getRealPath(first) == U_FileStat::getRealPath(second);
}

std::vector<U_String> Zgen::split_string_simple(U_String const& separator, U_String const& text,
                                                int limit)
{
    std::vector<U_String> fields;
    if (limit == 0 || limit < -1)
        return fields;
    if (limit == 1) {
        fields.push_back(text);
        return fields;
    }
    if (separator.empty()) {
        std::size_t const single =
            limit == -1 ? text.size() : std::min(text.size(), static_cast<std::size_t>(limit - 1));
        for (std::size_t i = 0; i < single; ++i)
            fields.emplace_back(1, text[i]);
        if (limit != -1)
            fields.push_back(text.substr(single));
        return fields;
    }
    std::size_t from = 0;
    int count = 1;
    while (limit == -1 || count < limit) {
        auto const position = text.find(separator, from);
        if (position == U_String::npos)
            break;
        fields.push_back(text.substr(from, position - from));
        from = position + separator.size();
        ++count;
    }
    fields.push_back(text.substr(from));
    return fields;
}

int Zgen::search(std::vector<U_String> const& list, U_String const& text, int first, int last)
{
    if (first > last)
        return -1;
    // Positions outside the list are not the caller's to give; search the part inside it.
    long const size = static_cast<long>(list.size());
    long const from = std::max<long>(first, 0);
    long const to = std::min<long>(last, size - 1);
    for (long position = from; position <= to; ++position) {
        if (list[static_cast<std::size_t>(position)] == text)
            return static_cast<int>(position);
    }
    return -1;
}
