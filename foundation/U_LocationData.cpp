/*
 * Creates and reads location records. The factories pick the LocDataPropertyMap instantiation that
 * matches the history given and turn an unset include or macro handle into the empty part, so a
 * record's type tells exactly which parts it holds. New records have no hash-line, instantiation
 * or called-from part; the records' own builders add those. The readers cast the record to the
 * wanted part and throw std::bad_cast when the record lacks it.
 */
#include "foundation/U_LocationRecords.h"

#include <typeinfo>

U_LocationData::~U_LocationData() = default;

namespace {

// A record without history is no larger than the fields every record has.
static_assert(
    sizeof(LocDataPropertyMap<NoInclLoc, NoMacroHist, NoHLLoc, NoInstFromLoc, NoCalledFromLoc>) ==
    sizeof(U_LocationData));

template <class Incl, class Macro>
U_BPtr<U_LocationData> firstRecord(U_Filename const& file, int line, int column, Incl const& incl,
                                   Macro const& macro)
{
    // The new record is handed to a U_BPtr, and the three later parts start empty.
    return U_BPtr<U_LocationData>(
        new LocDataPropertyMap<Incl, Macro, NoHLLoc, NoInstFromLoc, NoCalledFromLoc>(
            file, line, column, incl, macro, NoHLLoc(), NoInstFromLoc(), NoCalledFromLoc()));
}

// An unset record has no history at all, so it lacks every part.
template <class Property>
Property const& property(U_BPtr<U_LocationData> const& record)
{
    // An unset handle raises the same exception as a missing part, so callers deal with one kind
    // of failure, and the dereference below never meets an unset handle.
    if (!record.isSet()) {
        throw std::bad_cast();
    }
    // A cast to a reference throws std::bad_cast when the record's type lacks the part, for
    // example HLLoc on a record made by U_getLocationData.
    return dynamic_cast<Property const&>(*record);
}

}  // namespace

U_BPtr<U_LocationData> U_getLocationData(U_Filename const& file, int line, int column)
{
    return firstRecord(file, line, column, NoInclLoc(), NoMacroHist());
}

U_BPtr<U_LocationData> U_getLocationDataWithInclLoc(U_BPtr<U_LocationData> const& inclLocation,
                                                    U_Filename const& file, int line, int column)
{
    // An unset include location gives a plain record, so hasInclLocation answers false; InclLoc's
    // constructor would also dereference the handle to fetch the outermost include location.
    if (!inclLocation.isSet()) {
        return U_getLocationData(file, line, column);
    }
    return firstRecord(file, line, column, InclLoc(inclLocation), NoMacroHist());
}

U_BPtr<U_LocationData> U_getLocationDataWithMacroHistory(U_BPtr<U_MacroHistory> const& macroHistory,
                                                         U_Filename const& file, int line,
                                                         int column)
{
    if (!macroHistory.isSet()) {
        return U_getLocationData(file, line, column);
    }
    return firstRecord(file, line, column, NoInclLoc(), MacroHist(macroHistory));
}

U_BPtr<U_LocationData> U_getLocationDataWithInclLocAndMacroHistory(
    U_BPtr<U_LocationData> const& inclLocation, U_BPtr<U_MacroHistory> const& macroHistory,
    U_Filename const& file, int line, int column)
{
    // Each missing part falls back to a one-part factory, which checks the other handle in turn:
    // with both unset, the call goes through U_getLocationDataWithMacroHistory to
    // U_getLocationData.
    if (!inclLocation.isSet()) {
        return U_getLocationDataWithMacroHistory(macroHistory, file, line, column);
    }
    if (!macroHistory.isSet()) {
        return U_getLocationDataWithInclLoc(inclLocation, file, line, column);
    }
    return firstRecord(file, line, column, InclLoc(inclLocation), MacroHist(macroHistory));
}

U_BPtr<U_LocationData> U_getLocationDataInclLocation(U_BPtr<U_LocationData> const& record)
{
    // The record's virtual getInclLocation answers unset when there is no include location, but
    // this reader throws instead.
    return property<InclLoc>(record).inclLocation;
}

U_BPtr<U_MacroHistory> U_getLocationDataMacroHistory(U_BPtr<U_LocationData> const& record)
{
    return property<MacroHist>(record).macroHistory;
}

U_Filename U_getLocationDataHashLineFilename(U_BPtr<U_LocationData> const& record)
{
    return property<HLLoc>(record).hashLineFile;
}

int U_getLocationDataHashLineLine(U_BPtr<U_LocationData> const& record)
{
    return property<HLLoc>(record).hashLineLine;
}

U_BPtr<U_LocationData> U_getLocationDataInstLocation(U_BPtr<U_LocationData> const& record)
{
    return property<InstFromLoc>(record).instLocation;
}

U_BPtr<U_EntityDisplayName> U_getLocationDataInstArgs(U_BPtr<U_LocationData> const& record)
{
    return property<InstFromLoc>(record).instArgs;
}

int U_getLocationDataInstDepth(U_BPtr<U_LocationData> const& record)
{
    // The depth is 1 for an instantiation at a location that is not itself instantiated, and one
    // more for each level of nesting.
    return property<InstFromLoc>(record).instDepth;
}

U_BPtr<U_LocationData> U_getLocationDataFnCallLocation(U_BPtr<U_LocationData> const& record)
{
    return property<CalledFromLoc>(record).calledFrom;
}
