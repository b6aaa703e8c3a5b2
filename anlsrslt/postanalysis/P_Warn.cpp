#include "postanalysis/P_Warn.h"

#include "M_Output.h"
#include "M_PragmaSuppressions.h"
#include "P_Diagnostic.h"
#include "foundation/U_DoAssert.h"

#include <cstdlib>

void P_warn(P_Diagnostic* diagnostic)
{
    if (!diagnostic) {
        U_DoAssert("postanalysis", __LINE__, "0 != diag && \"Dont dereference 0.\"", true);
        std::abort();
    }
    // Report code's handles are counted by nobody; this holder's count is then the last one.
    U_BPtr<P_Diagnostic> const holder(diagnostic);
    if (!PragmaSuppressHandler::isSuppressed(diagnostic)) {
        M_outputDiagnostic(diagnostic->getDiagnostic());
    }
}
