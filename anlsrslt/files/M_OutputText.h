#pragma once

#include "files/M_OutputBase.h"

// The writers that print on standard output instead of writing a diagnostic file: one line per
// diagnostic and per suppression record, or each diagnostic rendered by the format string with
// the lines of its context.
class M_OutputSimple : public M_OutputBase {
public:
    void open();
    void close() override;
    void information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void error(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void suppressionRecord(U_BPtr<M_SuppressionRecord> const& record) override;

private:
    static U_String locationText(U_Location const& location);
};

class M_OutputFormat : public M_OutputBase {
public:
    void open();
    void close() override;
    void information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void error(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void suppressionRecord(U_BPtr<M_SuppressionRecord> const& record) override;

private:
    static void showDiagnostic(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden, int level);
    static void printDiagnostic(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden, int level);
};

// Whether a text writer shows the diagnostic, by the message-number lists, the hidden-warnings
// switch, the main source files and the header switch. The lists and the switch are copied at
// their first use and kept for the process.
bool configEnabledMsg(U_BPtr<M_Diagnostic> const& diagnostic);
