#pragma once

#include "foundation/U_BPtr.h"
#include "foundation/U_Location.h"

class FilenameProxy;

// The report code's handle of one source location: the file's shared proxy, line and column
// read out once, and the location itself. An unset location gives no file and -1 for both.
class P_Location : public U_Ref {
public:
    explicit P_Location(U_Location const& location);
    ~P_Location() override;

    U_BPtr<FilenameProxy> const& getFile() const { return m_file; }
    int getLine() const { return m_line; }
    int getColumn() const { return m_column; }
    U_Location const& getLocation() const { return m_location; }

private:
    // Declared in this order so that destruction lets the location go before the proxy.
    U_BPtr<FilenameProxy> m_file;
    int m_line = -1;
    int m_column = -1;
    U_Location m_location;
};

// Orders handles by the top level of their locations: file (first-seen order), line, column.
struct P_LocationPtrComparator {
    bool operator()(U_BPtr<P_Location> const& a, U_BPtr<P_Location> const& b) const;
};

// The one handle shared by every location at the same file, line and column, kept until the
// process ends; null for an unset location. The first location seen for a place is the one kept.
P_Location* P_createLocationHan(U_Location const& location);
