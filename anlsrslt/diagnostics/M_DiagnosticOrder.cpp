#include "M_DiagnosticOrder.h"

#include <algorithm>

#include "foundation/U_LocationOrder.h"
#include "frame/C_hasDebug.h"

namespace {

int sign(int difference)
{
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
    if (a.m_location.isSet()) {
        if (int r = sign(order(a.m_location, b.m_location)))
            return r;
    }
    return compareTail(a, b);
}

int compareRealPathTexts(U_Location const& a, U_Location const& b)
{
    return compareTexts(a.getFilename().getRealPath().str(), b.getFilename().getRealPath().str());
}

int compareBySourceLine(M_Diagnostic const& a, M_Diagnostic const& b)
{
    U_Location const& la = a.m_location;
    U_Location const& lb = b.m_location;
    if (int r = compareSetness(la, lb))
        return r;
    if (la.isSet()) {
        if (int r = compareInts(U_getMainSourceLocation(la).getLine(),
                                U_getMainSourceLocation(lb).getLine()))
            return r;
        bool aIncluded = la.hasInclLocation();
        bool bIncluded = lb.hasInclLocation();
        if (aIncluded != bIncluded)
            return aIncluded ? 1 : -1;
        if (aIncluded) {
            if (int r = compareRealPathTexts(la, lb))
                return r;
        }
        if (int r = compareInts(la.getLine(), lb.getLine()))
            return r;
        if (int r = compareInts(la.getColumn(), lb.getColumn()))
            return r;
    }
    return compareTail(a, b);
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
    return compareBySourceLine(*first, *second);
}

bool M_isDiagnosticLessByLoc(U_BPtr<M_Diagnostic> const& first, U_BPtr<M_Diagnostic> const& second)
{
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
    std::sort(list.begin(), list.end(), &M_isDiagnosticLessByLoc);
}

void M_sortSubMessagesWhenAsked(M_DiagnosticMsgList& list)
{
    static bool const asked = C_hasDebug("sort-messages");
    if (asked && !list.empty())
        M_sortDiagnosticsByLoc(list);
}
