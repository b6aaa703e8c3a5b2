#pragma once

#include "M_Diagnostic.h"
#include "M_ParamType.h"
#include "M_SuppressionRecord.h"
#include "files/R_Reader.h"
#include "files/R_Writer.h"

// The bodies of the diagnostic, diagnostic2 and suppression records of a binary diagnostic file.
// Every field is written and read in one fixed order, since locations refer to tables that both
// sides build in step.

void R_writeDiagnostic(R_Writer const& writer, U_BPtr<M_Diagnostic> const& diagnostic, bool hidden);
void R_writeDiagnostic2(R_Writer const& writer, U_BPtr<M_Diagnostic> const& diagnostic,
                        bool hidden);
void R_writeSuppressionRecord(R_Writer const& writer, U_BPtr<M_SuppressionRecord> const& record);

// Whether every location the record needs is set: a diagnostic and its sub-diagnostics, a
// suppression record's tag and start. A record that fails here is refused before its first byte,
// so that no record is left cut short in the file.
bool R_isWritable(U_BPtr<M_Diagnostic> const& diagnostic);
bool R_isWritable(U_BPtr<M_SuppressionRecord> const& record);

U_BPtr<M_Diagnostic> R_readDiagnostic(R_Reader const& reader);
U_BPtr<M_Diagnostic> R_readDiagnostic2(R_Reader const& reader);
U_BPtr<M_SuppressionRecord> R_readSuppressionRecord(R_Reader const& reader);

// Writes one parameter of a diagnostic by its kind.
class R_writeParamTypeVisitor : public M_ParamTypeNav {
public:
    static void submit(M_ParamType const& parameter, bool hardError, R_Writer const& writer);

    void onNode(M_ParamType const& parameter) const override;
    void onNode(M_ParamStringType const& parameter) const override;
    void onNode(M_ParamEntityType const& parameter) const override;
    void onNode(M_ParamListType const& parameter) const override;
    void onNode(M_ParamMsgListType const& parameter) const override;

private:
    R_writeParamTypeVisitor(bool const& hardError, R_Writer const& writer)
        : m_hardError(hardError), m_writer(writer)
    {
    }

    // The diagnostic's hard-error flag, as the diagnostic writer hands it on; no encoding of a
    // parameter depends on it.
    [[maybe_unused]] bool const& m_hardError;
    R_Writer const& m_writer;
};
