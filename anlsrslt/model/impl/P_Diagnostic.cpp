#include "P_Diagnostic.h"

#include "Diagnostic.h"
#include "FilenameProxy.h"
#include "foundation/U_DoAssert.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"

namespace {

U_BPtr<FilenameProxy> proxyOfPath(U_String const& path)
{
    return FilenameProxy::create(KX_Filename::create(KX_String::create(path, eceEUC)));
}

}  // namespace

P_Diagnostic::P_Diagnostic(U_BPtr<M_Diagnostic> diagnostic) : m_diagnostic(diagnostic)
{
    if (m_diagnostic.isSet() && m_diagnostic->m_location.isSet()) {
        m_filename = proxyOfPath(m_diagnostic->m_location.getFilename().getRealPath().str());
    }
}

P_Diagnostic::P_Diagnostic(int messageNumber, char const* filename, int line, int column)
{
    // Report code hands in texts of its own; a missing one is taken as the empty name rather
    // than read through.
    U_String const text = filename ? U_String(filename) : U_String();
    // Neither resolved nor normalised: the include map finds the file only by its exact real
    // path, as the query functions hand it out.
    U_FilenameString const handle = U_FilenameString::getString(text);
    U_Location const location = Diagnostic::makeLocation(U_Filename(handle, handle), line, column);
    m_diagnostic = new M_Diagnostic(messageNumber, location);
    m_filename = proxyOfPath(text);
    if (!m_filename.isSet()) {
        U_DoAssert("P_Diagnostic", __LINE__, "m_filename.isSet () && \"Null string for object.\"",
                   true);
    }
}

P_Diagnostic::~P_Diagnostic() = default;

U_BPtr<M_Diagnostic> const& P_getDiagnosticRecord(P_Diagnostic const& diagnostic)
{
    return diagnostic.getDiagnostic();
}

template <>
bool PragmaSuppressHandler::isSuppressed<P_Diagnostic>(P_Diagnostic* diagnostic)
{
    U_BPtr<M_Diagnostic> const& record = P_getDiagnosticRecord(*diagnostic);
    return isSuppressed(record->m_location, record->m_msgNumber);
}
