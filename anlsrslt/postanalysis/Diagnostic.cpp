#include "Diagnostic.h"

Diagnostic::IncludeLocationMap& Diagnostic::getIncludeLocationMap()
{
    static IncludeLocationMap map;
    return map;
}

U_Location Diagnostic::makeLocation(U_Filename const& file, int line, int column)
{
    IncludeLocationMap const& map = getIncludeLocationMap();
    auto const found = map.find(file);
    if (found != map.end() && found->second.isSet()) {
        return U_Location(found->second, file, line, column);
    }
    return U_Location(file, line, column);
}
