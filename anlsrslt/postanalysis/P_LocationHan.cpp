#include "P_Location.h"

#include "foundation/U_LocationOrder.h"

#include <set>

bool P_LocationPtrComparator::operator()(U_BPtr<P_Location> const& a,
                                         U_BPtr<P_Location> const& b) const
{
    return U_isLocationLessFast(a->getLocation(), b->getLocation());
}

namespace {

using LocationSet = std::set<U_BPtr<P_Location>, P_LocationPtrComparator>;

LocationSet& getLocationSet()
{
    static LocationSet set;
    return set;
}

}  // namespace

P_Location* P_createLocationHan(U_Location const& location)
{
    if (!location.isSet()) {
        return nullptr;
    }
    // The candidate is counted by the set or by this pointer; when an equal handle is there
    // already, letting go of the candidate deletes it.
    U_BPtr<P_Location> candidate(new P_Location(location));
    return getLocationSet().insert(candidate).first->pointer();
}
