#pragma once

#include "foundation/U_String.h"

class M_AppendedFile;
class R_BasicWriter;

// A run killed while it appended to a diagnostic file leaves a record cut short at its end;
// every later run would append behind it, and no reader could get past it. Before appending,
// the cut record goes: the file is cut back to its last whole record, and one line on standard
// error names the file and the bytes removed. Only a record whose data runs out is cut: a
// whole record the reader refuses stays, with everything after it. A bit flipped in a length
// further back can pass for such a record, and no rule on lengths tells the two apart: so the
// bytes removed are first kept in a new file beside the cut one ("<file>.torn", or with a
// number when that name is taken; a name too long for that loses its end), readable by no one
// the cut file keeps out, and stored on the disk before the cut, under its name where the run may
// read its directory; the line names it. When they cannot be kept, or the file cannot be cut, the
// file stays as it was and the run ends with the reason; so too when a read of the file fails
// (U_StatusException::cannotRead), which tells nothing of where its records end.

// For the diagnostic file open for appending in the writer, which holds its lock, before
// anything is written to it.
void M_cutTornTail(R_BasicWriter const& writer);

// For the metric file held for appending, whose records are lines: ends a last line that lacks
// its line feed, which a reader reads as it is. False when the file cannot be written;
// U_StatusException::cannotRead under the name when its last byte cannot be read.
bool M_endTornMetricLine(M_AppendedFile const& file, U_String const& name);
