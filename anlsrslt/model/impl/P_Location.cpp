/*
 * Copies a location's line, column and file into a presentation object; an unset location leaves
 * those fields untouched.
 */
#include "P_Location.h"

#include "FilenameProxy.h"

P_Location::P_Location(U_Location const& location) : m_location(location)
{
    if (!location.isSet()) {
        return;
    }
    m_line = location.getLine();
    m_column = location.getColumn();
    m_file = FilenameProxy::create(KX_Filename(location.getFilename()));
}

P_Location::~P_Location() = default;
