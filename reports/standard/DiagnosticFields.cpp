/*
 * Thin accessors over a P_Diagnostic, each of which needs a non-null diagnostic. The file is null
 * when the diagnostic has no filename proxy, and the text is rendered through M_formatMessage.
 */
#include "reports/standard/DiagnosticFields.h"

#include "FilenameProxy.h"
#include "M_formatMessage.h"
#include "P_Diagnostic.h"

int diagnosticNumber(P_Diagnostic* diagnostic)
{
    return diagnostic->getDiagnostic()->m_msgNumber;
}

char const* diagnosticFile(P_Diagnostic* diagnostic)
{
    return diagnostic->m_filename ? diagnostic->m_filename->getAbsPath() : nullptr;
}

U_String diagnosticText(P_Diagnostic* diagnostic, char const* format)
{
    return M_formatMessage(format, diagnostic->getDiagnostic(), 0);
}
