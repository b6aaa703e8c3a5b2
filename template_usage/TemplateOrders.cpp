/*
 * Defines the orders the template report sorts by. One is a natural order for file names, in which
 * digit runs compare by value. Three more compare rendered text, qualified name, file and line in
 * different priorities. The last is a first-seen order kept in one process-wide table.
 */
#include "template_usage/Template_Usage_Generate.h"

#include <unordered_map>

namespace tessamor {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isDigitRun(U_String const& run)
{
    return !run.empty() && isDigit(run.front());
}

// Digit runs of any length compare by value: leading zeros off, then the shorter is smaller,
// then byte by byte. No run is too long to compare.
int compareNumbers(U_String const& a, U_String const& b)
{
    // An all-zero run has no other byte, so npos is clamped to its size and its length counts as
    // zero. Example: "007" against "10" gives lengths 1 and 2, so -1.
    std::size_t const za = std::min(a.find_first_not_of('0'), a.size());
    std::size_t const zb = std::min(b.find_first_not_of('0'), b.size());
    std::size_t const la = a.size() - za;
    std::size_t const lb = b.size() - zb;
    if (la != lb)
        return la < lb ? -1 : 1;
    return a.compare(za, la, b, zb, lb);
}

}  // namespace

std::vector<U_String> Split_Mixed_Type(U_String const& text)
{
    std::vector<U_String> runs;
    for (char c : text) {
        // A new run starts whenever the byte switches between digit and non-digit. Example:
        // "file10.c" gives "file", "10", ".c"; empty text gives no runs.
        if (runs.empty() || isDigit(runs.back().front()) != isDigit(c))
            runs.emplace_back(1, c);
        else
            runs.back() += c;
    }
    return runs;
}

bool Mixed_Type_Gt(U_String const& a, U_String const& b)
{
    std::vector<U_String> const first = Split_Mixed_Type(a);
    std::vector<U_String> const second = Split_Mixed_Type(b);
    std::size_t const common = std::min(first.size(), second.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Runs compare as numbers only when both are digit runs; a digit run against text compares
        // as bytes. Example: "page9" against "page10": "page" ties, then 9 is less than 10, so
        // false.
        int const order = isDigitRun(first[i]) && isDigitRun(second[i])
                              ? compareNumbers(first[i], second[i])
                              : first[i].compare(second[i]);
        if (order != 0)
            return order > 0;
    }
    // When all shared runs tie, the text with more runs is greater, so "a1" sorts before "a1b".
    return first.size() > second.size();
}

bool Template_Usage_Generate::Compare_Less_Define_Han::less(DefineSortKeys const& a,
                                                            DefineSortKeys const& b)
{
    if (a.rendered != b.rendered)
        return a.rendered < b.rendered;
    // Files compare in natural order, so "f2" comes before "f10"; plain text decides only when
    // neither is greater.
    if (Mixed_Type_Gt(a.file, b.file))
        return false;
    if (Mixed_Type_Gt(b.file, a.file))
        return true;
    // Names that differ only in leading zeros are still two files.
    if (a.file != b.file)
        return a.file < b.file;
    return a.line < b.line;
}

bool Template_Usage_Generate::Compare_Less_Define_Han_Func::less(DefineSortKeys const& a,
                                                                 DefineSortKeys const& b)
{
    if (a.qualified != b.qualified)
        return a.qualified < b.qualified;
    if (a.file != b.file)
        return a.file < b.file;
    return a.line < b.line;
}

bool Template_Usage_Generate::Compare_Less_Define_Han_Func_2::less(DefineSortKeys const& a,
                                                                   DefineSortKeys const& b)
{
    if (a.file != b.file)
        return a.file < b.file;
    if (a.line != b.line)
        return a.line < b.line;
    return a.qualified < b.qualified;
}

namespace {

std::size_t firstSeenPlace(P_Define const* define)
{
    // The table is never cleared, so places last for the whole process. try_emplace reads size()
    // before inserting, so places run 0, 1, 2 in order of first sight, and a define seen again
    // keeps its first place.
    static std::unordered_map<P_Define const*, std::size_t> seen;
    return seen.try_emplace(define, seen.size()).first->second;
}

}  // namespace

void Template_Usage_Generate::First_Seen_Define_Less::see(P_Define* define)
{
    firstSeenPlace(define);
}

bool Template_Usage_Generate::First_Seen_Define_Less::operator()(P_Define* const& a,
                                                                 P_Define* const& b) const
{
    // A define never passed to see gets its place at the first comparison that meets it, a before
    // b.
    std::size_t const first = firstSeenPlace(a);
    std::size_t const second = firstSeenPlace(b);
    return first < second;
}

}  // namespace tessamor
