/*
 * Queries and builds up diagnostics and locations for clients through their handles. A null handle
 * or format is reported through U_DoAssert and is followed by std::abort. File names come back as
 * absolute paths, or as an interned empty text when no file is set. A diagnostic's line and column
 * come back as -1 when its location is unset.
 */
#include "P_DiagnosticQueries.h"

#include "FilenameProxy.h"
#include "M_Diagnostic.h"
#include "M_formatMessage.h"
#include "P_Diagnostic.h"
#include "P_Location.h"
#include "P_UniqueStr.h"
#include "foundation/U_DoAssert.h"

#include <cstdlib>

namespace {

P_Diagnostic& checkedDiagnostic(P_Diagnostic* diag, char const* expression)
{
    if (!diag) {
        U_DoAssert("postanalysis", __LINE__, expression, true);
        std::abort();
    }
    return *diag;
}

P_Diagnostic& checked(P_Diagnostic* diag)
{
    return checkedDiagnostic(diag, "0 != diag && \"Dont dereference 0.\"");
}

P_Location& checked(P_Location* loc)
{
    if (!loc) {
        U_DoAssert("postanalysis", __LINE__, "0 != loc && \"Dont dereference 0.\"", true);
        std::abort();
    }
    return *loc;
}

char const* pathOf(U_BPtr<FilenameProxy> const& file)
{
    return file.isSet() ? file->getAbsPath() : P_createUniqueStr("");
}

}  // namespace

int P_getDiagnosticID(P_Diagnostic* diag)
{
    return checked(diag).getDiagnostic()->m_msgNumber;
}

char const* P_getDiagnosticFilename(P_Diagnostic* diag)
{
    return pathOf(checked(diag).m_filename);
}

int P_getDiagnosticLine(P_Diagnostic* diag)
{
    U_Location const& location = checkedDiagnostic(diag, "0 != diag && \"Don't dereference 0.\"")
                                     .getDiagnostic()
                                     ->m_location;
    // A diagnostic without a set location gives -1 for its line, and likewise for its column.
    return location.isSet() ? location.getLine() : -1;
}

int P_getDiagnosticColumn(P_Diagnostic* diag)
{
    U_Location const& location = checkedDiagnostic(diag, "0 != diag && \"Don't dereference 0.\"")
                                     .getDiagnostic()
                                     ->m_location;
    return location.isSet() ? location.getColumn() : -1;
}

char const* P_getDiagnosticAsString(P_Diagnostic* han, char const* format)
{
    if (!format) {
        U_DoAssert("postanalysis", __LINE__,
                   "0 != format && \"Dont dereference 0 in string pointer.\"", true);
        std::abort();
    }
    P_Diagnostic& diagnostic =
        checkedDiagnostic(han, "0 != han && \"Dont dereference 0 in Diagnostic handle.\"");
    // The formatted text is a temporary destroyed at the end of the statement, so the pointer
    // returned is the interned text, not that temporary's.
    return P_createUniqueStr(
        std::string_view(M_formatMessage(format, diagnostic.getDiagnostic(), 0)));
}

void P_addDiagnosticParamName(P_Diagnostic* diag, char const* text)
{
    // A null text is added as an empty parameter.
    checked(diag).getDiagnostic()->addParameter(U_String(text ? text : ""));
}

void P_addDiagnosticParamDiag(P_Diagnostic* diag, P_Diagnostic* sub)
{
    // Both handles are checked, and the sub-diagnostic is added as its message list.
    checked(diag).getDiagnostic()->addParameter(M_getMsgList(checked(sub).getDiagnostic()));
}

char const* P_getLocationFilename(P_Location* loc)
{
    return pathOf(checked(loc).getFile());
}

int P_getLocationLine(P_Location* loc)
{
    return checked(loc).getLine();
}

int P_getLocationColumn(P_Location* loc)
{
    return checked(loc).getColumn();
}
