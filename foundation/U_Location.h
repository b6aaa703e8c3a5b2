#pragma once

#include "foundation/U_DoAssert.h"
#include "foundation/U_Identifier.h"
#include "foundation/U_LocationData.h"

// A place in an analysed source file with the history that led there: a handle on one shared,
// immutable record. Copies share the record; the builders return new locations.
class U_Location {
public:
    U_Location() = default;
    U_Location(U_Filename const& file, int line, int column);
    U_Location(U_Location const& inclLocation, U_Filename const& file, int line, int column);
    U_Location(U_Filename const& file, int line, int column,
               U_BPtr<U_MacroHistory> const& macroHistory);
    U_Location(U_Location const& inclLocation, U_Filename const& file, int line, int column,
               U_BPtr<U_MacroHistory> const& macroHistory);
    explicit U_Location(U_BPtr<U_LocationData> const& record) : m_record(record) {}
    U_Location(U_Location const&) = default;

    U_Location& operator=(U_Location other) noexcept
    {
        U_BPtr<U_LocationData>::swap(m_record, other.m_record);
        return *this;
    }

    bool isSet() const { return m_record.isSet(); }
    U_BPtr<U_LocationData> const& getLocationData() const { return m_record; }
    bool isSameMemory(U_Location const& other) const { return m_record == other.m_record; }
    bool isSameFilename(U_Location const& other) const;

    // The operations below need a set location; on an unset one they raise U_AssertException.
    U_Filename const& getFilename() const { return record().getFilename(); }
    int getLine() const { return record().getLine(); }
    int getColumn() const { return record().getColumn(); }

    bool hasInclLocation() const { return record().hasInclLocation(); }
    bool isFromMacro() const { return record().isFromMacro(); }
    bool isFromHashLine() const { return record().isFromHashLine(); }
    bool isFromInstantiation() const { return record().isFromInstantiation(); }
    bool isFromFnCall() const { return record().isFromFnCall(); }

    // Unset when there is no include location; the other getters throw std::bad_cast when the
    // location lacks their part.
    U_Location getInclLocation() const;
    U_BPtr<U_MacroHistory> getMacroHistory() const;
    U_Filename getHashLineFilename() const;
    int getHashLineLine() const;
    U_Location getInstLocation() const;
    U_BPtr<U_EntityDisplayName> getInstArgs() const;
    int getInstDepth() const;
    U_Location getFnCallLocation() const;

    U_Location addHashLine(U_Filename const& file, int line) const;
    U_Location instantiateLocation(U_Location const& instantiation,
                                   U_BPtr<U_EntityDisplayName> const& name) const;
    U_Location addCalledFromLocation(U_Location const& calledFrom) const;

    // The record of a set location.
    U_LocationData const& record() const
    {
        if (!m_record.isSet()) {
            U_DoAssert(__FILE__, __LINE__, "m_record.isSet()");
        }
        return *m_record;
    }

private:
    U_BPtr<U_LocationData> m_record;
};

// One entry of a macro-expansion chain: where the macro was expanded, its name and the next
// entry (unset at the end). Entries are never changed once made.
class U_MacroHistory : public U_Ref {
public:
    U_MacroHistory(U_Location const& location, U_Identifier const& name,
                   U_BPtr<U_MacroHistory> const& next)
        : m_location(location), m_name(name), m_next(next)
    {
    }
    ~U_MacroHistory() override;

    U_Location const m_location;
    U_Identifier const m_name;
    U_BPtr<U_MacroHistory> const m_next;
};
