/*
 * Number and text helpers of Xutil. Numbers go through std::to_chars, which ignores the locale.
 * The double helpers clamp or zero any value that a cast could not hold.
 */
#include "reports/writer/Xutil.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

int Xutil::Round(double x)
{
    // Rounds halves away from zero by truncating the magnitude plus 0.5: -2.5 gives 3.0, so -3;
    // 2.4 gives 2.9, so 2. Infinities pass the NaN test and end at the range limit.
    double const magnitude = std::fabs(x) + 0.5;
    // Converting a value outside the int range is undefined; the charts never pass one, but a
    // division by a zero extent upstream must not turn into a crash here.
    if (std::isnan(magnitude))
        return 0;
    if (magnitude >= 2147483648.0)
        return x > 0.0 ? INT_MAX : INT_MIN;
    int const truncated = static_cast<int>(magnitude);
    return x > 0.0 ? truncated : -truncated;
}

void Xutil::splitDouble(double x, unsigned& whole, unsigned& hundredths)
{
    // The negated test also catches NaN. NaN, negative and too large values all give 0 and 0.
    if (!(x >= 0.0) || x >= 4294967296.0) {
        whole = 0;
        hundredths = 0;
        return;
    }
    whole = static_cast<unsigned>(x);
    hundredths = static_cast<unsigned>((x - static_cast<double>(whole)) * 100.0);
}

U_String Xutil::To_Lower(U_String const& text)
{
    U_String result(text.c_str());
    for (char& c : result)
        c = asciiLower(c);
    return result;
}

U_String Xutil::U_StringOfInt(int value)
{
    char buffer[16];
    auto const end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return U_String(buffer, end);
}

U_String Xutil::format_3dp(double value)
{
    // The largest double has 309 digits before the point in fixed notation, so 400 bytes are
    // enough. 0.05 becomes "0.050 ".
    char buffer[400];
    auto const result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    U_String text(buffer, result.ptr);
    text += ' ';
    return text;
}

std::vector<U_String> Xutil::split_string_allowing_specific_quoted_terms(U_String const& separators,
                                                                         U_String const& text,
                                                                         char quote)
{
    std::vector<U_String> terms;
    if (text.empty() || separators.empty())
        return terms;
    U_String term;
    bool quoted = false;
    std::size_t const size = text.size();
    // Quotes toggle a state and are dropped. Outside quotes a separator ends a term and empty
    // terms are skipped. A backslash before a quote yields the quote. With separators "," and
    // quote '"', a,"b c",,d gives a, b c and d.
    for (std::size_t i = 0; i < size; ++i) {
        char const c = text[i];
        // Inside quotes, a backslash just before the final quote is kept and ends the scan, so
        // that quote is not read as escaped.
        if (quoted && c == '\\' && i + 2 == size && text[i + 1] == quote) {
            term += c;
            break;
        }
        if (c == '\\' && i + 1 < size && text[i + 1] == quote) {
            term += quote;
            ++i;
        } else if (c == quote) {
            quoted = !quoted;
        } else if (!quoted && separators.find(c) != U_String::npos) {
            if (!term.empty()) {
                terms.push_back(term);
                term.clear();
            }
        } else {
            term += c;
        }
    }
    if (!term.empty())
        terms.push_back(term);
    return terms;
}

void Xutil::Global_Replace(U_String& text, U_String search, U_String replacement)
{
    if (text.empty() || search.empty())
        return;
    std::size_t position = text.find(search);
    while (position != U_String::npos) {
        text.replace(position, search.size(), replacement);
        // The search resumes after the inserted text, so a replacement that contains the search
        // text cannot loop forever.
        position = text.find(search, position + replacement.size());
    }
}

U_String Xutil::link_target(U_String const& title)
{
    U_String stem = title;
    Global_Replace(stem, " ", "_");
    return To_Lower(stem);
}
