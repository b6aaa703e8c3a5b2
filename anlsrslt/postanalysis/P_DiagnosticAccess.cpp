/*
 * Creates diagnostics, with or without a column, and hands clients a new copy of a diagnostic's
 * location; both results are allocated with new.
 */
#include "P_Diagnostic.h"
#include "P_Location.h"
#include "foundation/U_DoAssert.h"

P_Diagnostic* P_createDiagnosticWithCol(int messageNumber, char const* filename, int line,
                                        int column)
{
    return new P_Diagnostic(messageNumber, filename, line, column);
}

P_Diagnostic* P_createDiagnostic(int messageNumber, char const* filename, int line)
{
    // Without a column, the diagnostic gets column 0.
    return P_createDiagnosticWithCol(messageNumber, filename, line, 0);
}

P_Location* P_getDiagnosticLocation(P_Diagnostic* diag)
{
    if (!diag) {
        U_DoAssert("postanalysis", __LINE__, "0 != diag && \"Dont dereference 0.\"", true);
    }
    return new P_Location(diag->getDiagnostic()->m_location);
}
