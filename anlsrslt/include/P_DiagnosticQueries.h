#pragma once

class P_Diagnostic;
class P_Location;

// The questions report code asks of a diagnostic or a location handle, and the parameters it
// adds to a diagnostic of its own. A null handle is the caller's error and ends the run. A
// diagnostic or location without a place answers the empty file name and -1 for line and
// column.

int P_getDiagnosticID(P_Diagnostic* diag);
char const* P_getDiagnosticFilename(P_Diagnostic* diag);
int P_getDiagnosticLine(P_Diagnostic* diag);
int P_getDiagnosticColumn(P_Diagnostic* diag);
// The diagnostic rendered with a message format, stored once for the run.
char const* P_getDiagnosticAsString(P_Diagnostic* han, char const* format);

void P_addDiagnosticParamName(P_Diagnostic* diag, char const* text);
// The sub-diagnostic is shared, not copied; its handle stays the caller's.
void P_addDiagnosticParamDiag(P_Diagnostic* diag, P_Diagnostic* sub);

char const* P_getLocationFilename(P_Location* loc);
int P_getLocationLine(P_Location* loc);
int P_getLocationColumn(P_Location* loc);
