#pragma once

#include "files/M_OutputBase.h"
#include "frame/KX_String.h"

// The writer of the older diagnostic-file format: 4-byte record tags, a file-change record
// whenever the file of the messages changes, one message record per diagnostic. It writes no
// suppression records. The file and the last file written belong to the class.
class M_OutputFerrin : public M_OutputBase {
public:
    void close() override;
    void flush() override;
    void information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void error(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden) override;
    void suppressionRecord(U_BPtr<M_SuppressionRecord> const& record) override;

    void open_errfile(KX_String const& errFile);
    void append_errfile(KX_String const& errFile);
    void open(KX_String const& source, KX_String const& outputDir);
    void open(KX_String const& source);
    void append(KX_String const& source, KX_String const& outputDir);
    void append(KX_String const& source);
};
