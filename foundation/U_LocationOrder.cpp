/*
 * Implements the top-level orders of locations: file first, then line, then column, with each step
 * deciding only when its values differ. The two three-way forms differ only in how real paths are
 * ordered. Unset locations assert through getFilename.
 */
#include "foundation/U_LocationOrder.h"

namespace {

int before(bool less)
{
    // Never returns 0: callers use it only once the compared values differ.
    return less ? -1 : 1;
}

int compareLinesAndColumns(U_Location const& a, U_Location const& b)
{
    if (a.getLine() != b.getLine()) {
        return before(a.getLine() < b.getLine());
    }
    if (a.getColumn() != b.getColumn()) {
        return before(a.getColumn() < b.getColumn());
    }
    return 0;
}

}  // namespace

int U_compareLocation(U_Location const& a, U_Location const& b)
{
    U_FilenameString const& fileA = a.getFilename().getRealPath();
    U_FilenameString const& fileB = b.getFilename().getRealPath();
    if (fileA.compare_not_eq(fileB)) {
        return before(fileA.str() < fileB.str());
    }
    return compareLinesAndColumns(a, b);
}

int U_orderLocationByTopLevelOnly(U_Location const& a, U_Location const& b)
{
    U_FilenameString const& fileA = a.getFilename().getRealPath();
    U_FilenameString const& fileB = b.getFilename().getRealPath();
    if (fileA.compare_not_eq(fileB)) {
        return before(fileA.compare_less(fileB));
    }
    return compareLinesAndColumns(a, b);
}

bool U_isLocationLessFast(U_Location const& a, U_Location const& b)
{
    return U_orderLocationByTopLevelOnly(a, b) < 0;
}

bool U_isLocationEqual(U_Location const& a, U_Location const& b)
{
    // The identity test skips the filename and position comparisons for handles on one record.
    return a.isSameMemory(b) || U_orderLocationByTopLevelOnly(a, b) == 0;
}

U_Location U_getMainSourceLocation(U_Location location)
{
    U_BPtr<U_LocationData> const outermost = location.record().getOutermostInclLocation();
    // An unset outermost include location means the location is in no include, so it is its own
    // main-source location.
    return outermost.isSet() ? U_Location(outermost) : location;
}
