#pragma once

#include "M_Diagnostic.h"
#include "M_PragmaSuppressions.h"
#include "foundation/U_BPtr.h"

class FilenameProxy;
class P_Location;

// The report code's handle of one diagnostic: the diagnostic and the shared proxy of its file.
class P_Diagnostic : public U_Ref {
public:
    // Wraps a diagnostic read from a diagnostic file. A diagnostic without a location (which a
    // diagnostic file never holds) leaves the file unset.
    explicit P_Diagnostic(U_BPtr<M_Diagnostic> diagnostic);
    // A diagnostic made by report code: no parameters, all flags clear. Its location takes the
    // file text exactly as written; its proxy goes by the resolved path of that text.
    P_Diagnostic(int messageNumber, char const* filename, int line, int column);
    ~P_Diagnostic() override;

    U_BPtr<M_Diagnostic> const& getDiagnostic() const { return m_diagnostic; }

    // Declared before the diagnostic so that destruction lets the diagnostic go first.
    U_BPtr<FilenameProxy> m_filename;

private:
    U_BPtr<M_Diagnostic> m_diagnostic;
};

U_BPtr<M_Diagnostic> const& P_getDiagnosticRecord(P_Diagnostic const& diagnostic);

// Diagnostics made by report code, owned by nobody until the caller counts them; the first form
// is at column 0.
P_Diagnostic* P_createDiagnostic(int messageNumber, char const* filename, int line);
P_Diagnostic* P_createDiagnosticWithCol(int messageNumber, char const* filename, int line,
                                        int column);
// A new, unshared location handle on every call, owned by nobody.
P_Location* P_getDiagnosticLocation(P_Diagnostic* diag);

// Whether a pragma switched the diagnostic's message off at its location.
template <>
bool PragmaSuppressHandler::isSuppressed<P_Diagnostic>(P_Diagnostic* diagnostic);

// The callback types of diagnostic notifications and the function objects that call one
// registered callback with the values of one notification.
struct P_DiagnosticClient {
    using Function = void (*)(P_Diagnostic*, bool);
    using SuppressedFunction = void (*)(P_Diagnostic*, bool, bool);
    using StringParamFunction = void (*)(P_Diagnostic*, int, char const*);
    using SubMsgFunction = void (*)(P_Diagnostic*, P_Diagnostic*);
    using DisabledFunction = void (*)(int, char const*);

    struct notifyClient {
        P_Diagnostic* diagnostic;
        bool repeat;
        void operator()(Function function) const { function(diagnostic, repeat); }
    };

    struct notifyClientSuppressed {
        P_Diagnostic* diagnostic;
        bool repeat;
        bool suppressed;
        void operator()(SuppressedFunction function) const
        {
            function(diagnostic, repeat, suppressed);
        }
    };

    struct notifyClientStringParam {
        P_Diagnostic* diagnostic;
        int index;
        char const* text;
        void operator()(StringParamFunction function) const { function(diagnostic, index, text); }
    };

    struct notifyClientSubMsg {
        P_Diagnostic* diagnostic;
        P_Diagnostic* subDiagnostic;
        void operator()(SubMsgFunction function) const { function(diagnostic, subDiagnostic); }
    };

    struct notifyClientDisabled {
        int messageNumber;
        char const* filename;
        void operator()(DisabledFunction function) const { function(messageNumber, filename); }
    };
};
