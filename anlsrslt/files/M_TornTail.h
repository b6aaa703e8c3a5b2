#pragma once

#include "foundation/U_String.h"

class R_BasicWriter;

// A run killed while it appended to a result file leaves a record cut short at its end; every
// later run would append behind it, and no reader could get past it. Before appending, the cut
// record goes: the file is cut back to its last whole record, and one line on standard error
// names the file and the bytes removed.

// For the diagnostic file open for appending in the writer, before anything is written to it.
void M_cutTornTail(R_BasicWriter const& writer);

// For the metric file at the path, whose records are lines; a missing file is left alone. False
// when the file exists but cannot be opened as a regular file or cut.
bool M_cutTornMetricTail(U_String const& path);
