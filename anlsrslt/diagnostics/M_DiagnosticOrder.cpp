/*
 * Orders diagnostics for reporting with three-way comparisons that always yield -1, 0 or 1. Every
 * order puts diagnostics without a location first, then compares locations in its own way, then
 * breaks ties with the same tail keys: message number, parameter count and parameter texts. The
 * two location orders differ only in the location comparison they pass to compareByLocation. The
 * source-line order compares precomputed keys, so a sort does not recompute them for each
 * comparison. The boolean helpers rely on the -1, 0, 1 results and serve as std::sort predicates
 * and equality tests.
 */
#include "M_DiagnosticOrder.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "foundation/U_LocationOrder.h"
#include "frame/C_hasDebug.h"

namespace {

int sign(int difference)
{
    // String comparison may return any negative or positive value, so it is reduced to -1, 0 or 1.
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

int compareInts(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Byte order of unsigned bytes, the shorter text first when one is a prefix of the other.
int compareTexts(U_String const& a, U_String const& b)
{
    return sign(a.compare(b));
}

int compareTail(M_Diagnostic const& a, M_Diagnostic const& b)
{
    if (int r = compareInts(a.m_msgNumber, b.m_msgNumber))
        return r;
    // Comparing counts first means the loop runs only when both have the same number of
    // parameters, so each index is valid for both. A diagnostic with 2 parameters sorts before one
    // with 3 without reading any text.
    if (int r = compareInts(a.parameters(), b.parameters()))
        return r;
    for (int i = 0; i < a.parameters(); ++i) {
        if (int r = compareTexts(a.parameter(i).getRepresentation(),
                                 b.parameter(i).getRepresentation()))
            return r;
    }
    return 0;
}

// Unset locations never reach the location order: they sort first, equal to each other.
int compareSetness(U_Location const& a, U_Location const& b)
{
    return compareInts(a.isSet() ? 1 : 0, b.isSet() ? 1 : 0);
}

using LocationOrder = int (*)(U_Location const&, U_Location const&);

int compareByLocation(M_Diagnostic const& a, M_Diagnostic const& b, LocationOrder order)
{
    if (int r = compareSetness(a.m_location, b.m_location))
        return r;
    // Setness is equal at this point, so the location order only ever sees two set locations.
    if (a.m_location.isSet()) {
        if (int r = sign(order(a.m_location, b.m_location)))
            return r;
    }
    return compareTail(a, b);
}

// What the source-line order compares before the tail keys. Taking it walks the include chain
// and looks up the file's path, so a sort takes it once per diagnostic, not once per comparison.
struct SourceLineKey {
    M_Diagnostic const* diagnostic = nullptr;
    bool set = false;
    bool included = false;
    int mainLine = 0;
    int line = 0;
    int column = 0;
    std::string_view realPath;
};

SourceLineKey sourceLineKey(M_Diagnostic const& diagnostic)
{
    SourceLineKey key;
    key.diagnostic = &diagnostic;
    U_Location const& location = diagnostic.m_location;
    key.set = location.isSet();
    if (key.set) {
        key.mainLine = U_getMainSourceLocation(location).getLine();
        key.included = location.hasInclLocation();
        // Interned: the text outlives the key.
        key.realPath = key.included ? location.getFilename().getRealPath().c_str() : "";
        key.line = location.getLine();
        key.column = location.getColumn();
    }
    return key;
}

int compareKeys(SourceLineKey const& a, SourceLineKey const& b)
{
    if (int r = compareInts(a.set ? 1 : 0, b.set ? 1 : 0))
        return r;
    if (a.set) {
        if (int r = compareInts(a.mainLine, b.mainLine))
            return r;
        if (a.included != b.included)
            return a.included ? 1 : -1;
        if (int r = sign(a.realPath.compare(b.realPath)))
            return r;
        if (int r = compareInts(a.line, b.line))
            return r;
        if (int r = compareInts(a.column, b.column))
            return r;
    }
    return compareTail(*a.diagnostic, *b.diagnostic);
}

}  // namespace

int M_orderDiagnosticByLoc(U_BPtr<M_Diagnostic> const& first, U_BPtr<M_Diagnostic> const& second)
{
    return compareByLocation(*first, *second, &U_orderLocationByTopLevelOnly);
}

int M_compareDiagnosticByLoc(U_BPtr<M_Diagnostic> const& first, U_BPtr<M_Diagnostic> const& second)
{
    return compareByLocation(*first, *second, &U_compareLocation);
}

int M_compareDiagnosticBySourceLine(U_BPtr<M_Diagnostic> const& first,
                                    U_BPtr<M_Diagnostic> const& second)
{
    return compareKeys(sourceLineKey(*first), sourceLineKey(*second));
}

void M_sortDiagnosticsBySourceLine(std::vector<U_BPtr<M_Diagnostic>>& list)
{
    // Each key is computed once and paired with the diagnostic's index, so the sort moves small
    // keys and each handle is moved only once at the end.
    std::vector<std::pair<SourceLineKey, std::size_t>> keys;
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        keys.emplace_back(sourceLineKey(*list[i]), i);
    }
    std::sort(keys.begin(), keys.end(),
              [](auto const& a, auto const& b) { return compareKeys(a.first, b.first) < 0; });
    std::vector<U_BPtr<M_Diagnostic>> sorted;
    sorted.reserve(list.size());
    for (auto const& [key, at] : keys) {
        sorted.push_back(std::move(list[at]));
    }
    // The swap hands the sorted handles to the caller; the moved-from entries leave with the local
    // vector.
    list.swap(sorted);
}

bool M_isDiagnosticLessByLoc(U_BPtr<M_Diagnostic> const& first, U_BPtr<M_Diagnostic> const& second)
{
    // Testing for -1 is enough because the comparison never yields any other negative value.
    return M_compareDiagnosticByLoc(first, second) == -1;
}

bool M_isDiagnosticLessBySourceLine(U_BPtr<M_Diagnostic> const& first,
                                    U_BPtr<M_Diagnostic> const& second)
{
    return M_compareDiagnosticBySourceLine(first, second) == -1;
}

bool M_isDiagnosticEqualBySourceLine(U_BPtr<M_Diagnostic> const& first,
                                     U_BPtr<M_Diagnostic> const& second)
{
    return M_compareDiagnosticBySourceLine(first, second) == 0;
}

void M_sortDiagnosticsByLoc(M_DiagnosticMsgList& list)
{
    // Uses the full location comparison, not the top-level-only order of M_orderDiagnosticByLoc.
    std::sort(list.begin(), list.end(), &M_isDiagnosticLessByLoc);
}

void M_sortSubMessagesWhenAsked(M_DiagnosticMsgList& list)
{
    // The debug setting is read once, on the first call; later changes to it are not seen.
    static bool const asked = C_hasDebug("sort-messages");
    if (asked && !list.empty())
        M_sortDiagnosticsByLoc(list);
}
