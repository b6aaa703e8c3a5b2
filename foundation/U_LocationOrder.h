#pragma once

#include "foundation/U_Location.h"

// Orders of locations by their top level only: file, line and column; history never counts.
// Results of the three-way forms are -1, 0 or 1.

// Files by their real-path text: the same order in every run.
int U_compareLocation(U_Location const& a, U_Location const& b);

// Files by their real-path handle: cheaper, and fixed within a run (first-seen order of the
// files).
int U_orderLocationByTopLevelOnly(U_Location const& a, U_Location const& b);
bool U_isLocationLessFast(U_Location const& a, U_Location const& b);
bool U_isLocationEqual(U_Location const& a, U_Location const& b);

// The outermost include location: for a location in a header, the place in the main source
// file from which the outermost header was included.
U_Location U_getMainSourceLocation(U_Location location);

// Orders locations by the identity of their record; an unset location comes first.
struct U_OrderLocationByMem {
    bool operator()(U_Location const& a, U_Location const& b) const
    {
        return a.getLocationData().compare_less(b.getLocationData());
    }
};
