/*
 * Orders locations, and pairs of them taken as ranges, for sorted containers by top-level position
 * only. An unset location sorts before any set one and ties with another unset one.
 */
#include "M_KeyTagCont.h"

#include "foundation/U_LocationOrder.h"

namespace {

// Two unset locations give 0, and an unset a with a set b gives -1, so the comparators below treat
// unset as smallest.
int orderLocations(U_Location const& a, U_Location const& b)
{
    if (!a.isSet() || !b.isSet())
        return (a.isSet() ? 1 : 0) - (b.isSet() ? 1 : 0);
    return U_orderLocationByTopLevelOnly(a, b);
}

}  // namespace

bool M_IsLocationLess::operator()(U_Location const& a, U_Location const& b) const
{
    return orderLocations(a, b) == -1;
}

bool M_IsLocationRangeLess::operator()(std::pair<U_Location, U_Location> const& a,
                                       std::pair<U_Location, U_Location> const& b) const
{
    int const byStart = orderLocations(a.first, b.first);
    if (byStart != 0)
        return byStart == -1;
    return orderLocations(a.second, b.second) == -1;
}
