#pragma once

#include "foundation/U_BPtr.h"
#include "foundation/U_EntityDisplayName.h"
#include "foundation/U_Filename.h"

class U_Location;
class U_MacroHistory;

// The shared, immutable record behind a U_Location. Which history a record carries is told by its
// concrete type; attaching history makes a new record that shares the unchanged parts.
class U_LocationData : public U_Ref {
public:
    U_LocationData(U_Filename const& file, int line, int column)
        : m_file(file), m_line(line), m_column(column)
    {
    }
    U_LocationData(U_LocationData const&) = default;
    ~U_LocationData() override;

    U_Filename const& getFilename() const { return m_file; }
    int getLine() const { return m_line; }
    int getColumn() const { return m_column; }

    virtual bool hasInclLocation() const = 0;
    virtual bool isFromMacro() const = 0;
    virtual bool isFromHashLine() const = 0;
    virtual bool isFromInstantiation() const = 0;
    virtual bool isFromFnCall() const = 0;

    // The include location and the outermost one of the include chain; unset when there is none.
    // Answered by the record's type, without a cast.
    virtual U_BPtr<U_LocationData> getInclLocation() const = 0;
    virtual U_BPtr<U_LocationData> getOutermostInclLocation() const = 0;

    virtual U_BPtr<U_LocationData> addHashLine(U_Filename const& file, int line) const = 0;
    virtual U_BPtr<U_LocationData> instantiateLocation(U_Location const& instantiation,
                                                       U_BPtr<U_EntityDisplayName> name) const = 0;
    virtual U_BPtr<U_LocationData> addCalledFromLocation(U_Location const& calledFrom) const = 0;

private:
    U_Filename m_file;
    int m_line;
    int m_column;
};

// Records without history, and the first record of a location with an include location and/or
// a macro history; an unset handle leaves its part out.
U_BPtr<U_LocationData> U_getLocationData(U_Filename const& file, int line, int column);
U_BPtr<U_LocationData> U_getLocationDataWithInclLoc(U_BPtr<U_LocationData> const& inclLocation,
                                                    U_Filename const& file, int line, int column);
U_BPtr<U_LocationData> U_getLocationDataWithMacroHistory(U_BPtr<U_MacroHistory> const& macroHistory,
                                                         U_Filename const& file, int line,
                                                         int column);
U_BPtr<U_LocationData> U_getLocationDataWithInclLocAndMacroHistory(
    U_BPtr<U_LocationData> const& inclLocation, U_BPtr<U_MacroHistory> const& macroHistory,
    U_Filename const& file, int line, int column);

// The parts of a record's history; each throws std::bad_cast when the record lacks the part.
U_BPtr<U_LocationData> U_getLocationDataInclLocation(U_BPtr<U_LocationData> const& record);
U_BPtr<U_MacroHistory> U_getLocationDataMacroHistory(U_BPtr<U_LocationData> const& record);
U_Filename U_getLocationDataHashLineFilename(U_BPtr<U_LocationData> const& record);
int U_getLocationDataHashLineLine(U_BPtr<U_LocationData> const& record);
U_BPtr<U_LocationData> U_getLocationDataInstLocation(U_BPtr<U_LocationData> const& record);
U_BPtr<U_EntityDisplayName> U_getLocationDataInstArgs(U_BPtr<U_LocationData> const& record);
int U_getLocationDataInstDepth(U_BPtr<U_LocationData> const& record);
U_BPtr<U_LocationData> U_getLocationDataFnCallLocation(U_BPtr<U_LocationData> const& record);
