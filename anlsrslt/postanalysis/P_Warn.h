#pragma once

class P_Diagnostic;

// Writes a diagnostic that report code made to the run's diagnostic output, unless a pragma
// switches its message off at its location, and lets it go: the handle is released through its
// count, so one that a counted pointer elsewhere still holds stays alive for that holder.
void P_warn(P_Diagnostic* diagnostic);
