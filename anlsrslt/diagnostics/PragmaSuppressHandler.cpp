// Kept apart from the register: it needs the model's diagnostic handle.
#include "M_PragmaSuppressions.h"

bool PragmaSuppressHandler::isSuppressed(P_Diagnostic* diagnostic)
{
    U_BPtr<M_Diagnostic> const& record = P_getDiagnosticRecord(*diagnostic);
    return isSuppressed(record->m_location, record->m_msgNumber);
}
