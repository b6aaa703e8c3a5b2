/*
 * Normalises template names by turning each placeholder term into "%", and matches two such names
 * with "%" standing for any run of non-separator bytes. It also spells the member kind headings
 * used by the report.
 */
#include "template_usage/Template_Usage_Generate.h"

#include "template_usage/Util.h"

#include <cstring>

namespace tessamor {

namespace {

char const separators[] = "<>(){}[],:";

bool isSeparator(char c)
{
    // sizeof counts the terminating NUL; the minus one keeps '\0' out of the separators.
    return std::memchr(separators, c, sizeof separators - 1) != nullptr;
}

bool startsWithAt(U_String const& text, std::size_t at, char const* prefix)
{
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

}  // namespace

U_String Template_Usage_Generate::normalise_term(U_String const& term)
{
    U_String result;
    bool skipping = false;
    for (std::size_t i = 0; i < term.size(); ++i) {
        char const c = term[i];
        if (skipping) {
            if (isSeparator(c)) {
                result += c;
                skipping = false;
            }
            continue;
        }
        // A placeholder needs at least one byte after "@Func" or "@Class". The rest of it, up to
        // the next separator, is dropped and that separator is kept. Example: "Map<@Class3,int>"
        // becomes "Map<%,int>", while a bare trailing "@Func" stays as written.
        bool const placeholder =
            c == '@' && ((startsWithAt(term, i, "@Func") && i + 5 < term.size()) ||
                         (startsWithAt(term, i, "@Class") && i + 6 < term.size()));
        if (placeholder) {
            result += '%';
            skipping = true;
        } else {
            result += c;
        }
    }
    return result;
}

U_String Template_Usage_Generate::norm(U_String const& name)
{
    U_String result;
    U_String rest = name;
    U_String last;
    U_String scope;
    while (!rest.empty()) {
        Util::get_last_term(rest, last, scope);
        // Terms are taken from the end and each goes in front of the result, so the result reads
        // in the original order.
        result = normalise_term(last) + result;
        rest = scope;
    }
    return result;
}

// Example: "Pair<%,int>" against "Pair<long,int>": the "%" consumes "long" up to the ",", the rest
// matches byte for byte and both ends are reached, so true. A "%" may also consume nothing. Empty
// text never matches.
bool Template_Usage_Generate::match_template_parameters(U_String const& a, U_String const& b)
{
    if (a.empty() || b.empty())
        return false;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] == '%') {
            while (j < b.size() && !isSeparator(b[j]))
                ++j;
            ++i;
        } else if (b[j] == '%') {
            while (i < a.size() && !isSeparator(a[i]))
                ++i;
            ++j;
        } else if (a[i] == b[j]) {
            ++i;
            ++j;
        } else {
            break;
        }
    }
    return i == a.size() && j == b.size();
}

U_String Template_Usage_Generate::template_name_singular(Member_Type const& type)
{
    switch (type) {
        case Explicit_Specialization:
            return "Explicit Class Template Specialization";
        case Partial_Specialization:
            return "Partial Class Template Specialization";
        case Primary_Instantiation:
            return "Primary Class Instantiation";
    }
    // Reached only for a value outside the three cases; the plural is then just "s".
    return U_String();
}

U_String Template_Usage_Generate::template_name_plural(Member_Type const& type)
{
    return template_name_singular(type) + "s";
}

U_String Template_Usage_Generate::template_name_computed(Member_Type const& type, int count)
{
    // Any count other than one, zero included, takes the plural.
    return count == 1 ? template_name_singular(type) : template_name_plural(type);
}

}  // namespace tessamor
