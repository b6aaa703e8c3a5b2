#pragma once

#include "M_Diagnostic.h"

#include <vector>

// Three-way orders of diagnostics (-1, 0, 1). They differ in how they order locations and share
// the tail keys: message number, parameter count, parameter text forms. A diagnostic without a
// location comes before every located one.
int M_orderDiagnosticByLoc(U_BPtr<M_Diagnostic> const& first, U_BPtr<M_Diagnostic> const& second);
int M_compareDiagnosticByLoc(U_BPtr<M_Diagnostic> const& first, U_BPtr<M_Diagnostic> const& second);
int M_compareDiagnosticBySourceLine(U_BPtr<M_Diagnostic> const& first,
                                    U_BPtr<M_Diagnostic> const& second);

bool M_isDiagnosticLessByLoc(U_BPtr<M_Diagnostic> const& first, U_BPtr<M_Diagnostic> const& second);
bool M_isDiagnosticLessBySourceLine(U_BPtr<M_Diagnostic> const& first,
                                    U_BPtr<M_Diagnostic> const& second);
bool M_isDiagnosticEqualBySourceLine(U_BPtr<M_Diagnostic> const& first,
                                     U_BPtr<M_Diagnostic> const& second);

// Sorts a list by M_isDiagnosticLessBySourceLine.
void M_sortDiagnosticsBySourceLine(std::vector<U_BPtr<M_Diagnostic>>& list);

// Sorts a list by M_isDiagnosticLessByLoc.
void M_sortDiagnosticsByLoc(M_DiagnosticMsgList& list);

// Sorts a new sub-message list when the debug keyword "sort-messages" was given; the answer is
// taken at the first call and kept for the run.
void M_sortSubMessagesWhenAsked(M_DiagnosticMsgList& list);
