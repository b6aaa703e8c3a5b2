#pragma once

#include "foundation/U_Filename.h"
#include "foundation/U_Location.h"

#include <map>

// Where the files of the run were last seen included, so that a diagnostic made by report code
// in a header carries the include chain that one read from a diagnostic file has.
class Diagnostic {
public:
    // By the real path of the included file: the location of the include directive.
    using IncludeLocationMap = std::map<U_Filename, U_Location>;

    static IncludeLocationMap& getIncludeLocationMap();

    // Has the include relations of the metric files read into the map; once per run, after
    // the report's set-up.
    static void configure();

    // The location of file, line and column, inside the recorded include location of the file
    // when there is one.
    static U_Location makeLocation(U_Filename const& file, int line, int column);
};
