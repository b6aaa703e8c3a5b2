/*
 * Remembers, for each file, where the include that brought it in sits, and builds locations that
 * carry that include location when one is known. configure feeds include relations to
 * noteIncludeLocation.
 */
#include "Diagnostic.h"

#include "postanalysis/RelationHandler.h"

namespace {

// A file included several times keeps the place of the last inclusion read.
void noteIncludeLocation(U_XPtr<P_RelationInclude> const& relation)
{
    U_Location& entry = Diagnostic::getIncludeLocationMap()[relation->m_subject->getFilename()];
    // Made with makeLocation, so the stored location carries the includer's own include location
    // if that was noted earlier.
    entry = Diagnostic::makeLocation(relation->m_object->getFilename(), relation->m_line, 0);
}

}  // namespace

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

void Diagnostic::configure()
{
    RelationIncludeHandler::configure(&noteIncludeLocation);
}
