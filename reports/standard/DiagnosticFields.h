#pragma once

#include "foundation/U_String.h"

class P_Diagnostic;

// What the counting reads of a delivered diagnostic: its message number, the interned absolute
// path of its file (one pointer per file for the run, null for a diagnostic without a file) and
// the diagnostic rendered with a message format.
int diagnosticNumber(P_Diagnostic* diagnostic);
char const* diagnosticFile(P_Diagnostic* diagnostic);
U_String diagnosticText(P_Diagnostic* diagnostic, char const* format);
