/*
 * Implements U_Location's out-of-line members by handing each one to the record layer. Each
 * constructor calls the factory that matches the history it is given, and each history getter
 * reads one part of the record. Each builder asks the record for an extended copy and wraps it in
 * a new location, so the shared record is never modified. Getters that pass m_record straight to a
 * reader, rather than going through record(), throw std::bad_cast on an unset location instead of
 * asserting.
 */
#include "foundation/U_Location.h"

U_Location::U_Location(U_Filename const& file, int line, int column)
    : m_record(U_getLocationData(file, line, column))
{
}

U_Location::U_Location(U_Location const& inclLocation, U_Filename const& file, int line, int column)
    : m_record(U_getLocationDataWithInclLoc(inclLocation.m_record, file, line, column))
{
}

U_Location::U_Location(U_Filename const& file, int line, int column,
                       U_BPtr<U_MacroHistory> const& macroHistory)
    : m_record(U_getLocationDataWithMacroHistory(macroHistory, file, line, column))
{
}

U_Location::U_Location(U_Location const& inclLocation, U_Filename const& file, int line, int column,
                       U_BPtr<U_MacroHistory> const& macroHistory)
    : m_record(U_getLocationDataWithInclLocAndMacroHistory(inclLocation.m_record, macroHistory,
                                                           file, line, column))
{
}

bool U_Location::isSameFilename(U_Location const& other) const
{
    // Two handles on one record are equal without their filenames being read.
    if (isSameMemory(other)) {
        return true;
    }
    // Otherwise an unset location never matches; the isSet tests come first because getFilename
    // asserts on an unset location.
    return isSet() && other.isSet() && getFilename() == other.getFilename();
}

U_Location U_Location::getInclLocation() const
{
    // Asserts when this location is unset; a record without an include location gives an unset
    // handle and so an unset location.
    return U_Location(record().getInclLocation());
}

U_BPtr<U_MacroHistory> U_Location::getMacroHistory() const
{
    return U_getLocationDataMacroHistory(m_record);
}

U_Filename U_Location::getHashLineFilename() const
{
    return U_getLocationDataHashLineFilename(m_record);
}

int U_Location::getHashLineLine() const
{
    return U_getLocationDataHashLineLine(m_record);
}

U_Location U_Location::getInstLocation() const
{
    return U_Location(U_getLocationDataInstLocation(m_record));
}

U_BPtr<U_EntityDisplayName> U_Location::getInstArgs() const
{
    return U_getLocationDataInstArgs(m_record);
}

int U_Location::getInstDepth() const
{
    return U_getLocationDataInstDepth(m_record);
}

U_Location U_Location::getFnCallLocation() const
{
    return U_Location(U_getLocationDataFnCallLocation(m_record));
}

U_Location U_Location::addHashLine(U_Filename const& file, int line) const
{
    return U_Location(record().addHashLine(file, line));
}

U_Location U_Location::instantiateLocation(U_Location const& instantiation,
                                           U_BPtr<U_EntityDisplayName> const& name) const
{
    // Asserts on an unset instantiation location, because the record reads the depth through that
    // location's record.
    static_cast<void>(instantiation.record());
    return U_Location(record().instantiateLocation(instantiation, name));
}

U_Location U_Location::addCalledFromLocation(U_Location const& calledFrom) const
{
    // Asserts on an unset calledFrom, which would otherwise be stored as the end of the
    // called-from chain and dereferenced by a later extension.
    static_cast<void>(calledFrom.record());
    return U_Location(record().addCalledFromLocation(calledFrom));
}

U_MacroHistory::~U_MacroHistory() = default;
