#pragma once

#include "files/M_OutputBase.h"
#include "frame/KX_String.h"

class R_Writer;

// The writer of the current diagnostic-file format: one-byte record tags, a session-start record
// at every opening, diagnostics as diagnostic2 records. The open file belongs to the class, not
// to the object: the facade makes a new writer object at each opening.
class M_OutputFerrin2 : public M_OutputBase {
public:
    void close() override;
    void flush() override;
    void information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void error(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void suppressionRecord(U_BPtr<M_SuppressionRecord> const& record) override;

    void open_errfile(KX_String const& errFile);
    void append_errfile(KX_String const& errFile);
    void open(KX_String const& source);
    void append(KX_String const& source, KX_String const& outputDir);
    void append(KX_String const& source);

private:
    static R_Writer* writer();
};

// The record tags of the current format.
enum M_InfoType : unsigned char {
    M_INFO_SESSION_START = 1,
    M_INFO_DIAGNOSTIC = 2,
    M_INFO_SUPPRESSION = 4,
    M_INFO_DIAGNOSTIC2 = 8,
};
