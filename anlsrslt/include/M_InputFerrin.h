#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "M_Diagnostic.h"
#include "M_SuppressionRecord.h"
#include "frame/KX_String.h"

class R_Reader;

// One diagnostic file, read whole when it is opened, in either record format: its diagnostics and
// suppression records in file order. A file that cannot be read completely gives no reader: the
// openers return null and say nothing more, and the caller reports the file. A read that fails of
// the file the run appends to (M_AppendedFile) is no such file: U_StatusException::cannotRead
// under its name.
class M_InputFerrin : public U_Ref {
public:
    using Diagnostics = std::vector<U_BPtr<M_Diagnostic>>;
    using SuppressionRecords = std::vector<U_BPtr<M_SuppressionRecord>>;

    static U_BPtr<M_InputFerrin> openForSourceFileWithErrorFile(KX_String const& source,
                                                                KX_String const& errFile);
    static U_BPtr<M_InputFerrin> openForSourceFile(KX_String const& source,
                                                   KX_String const& outputDir);
    static U_BPtr<M_InputFerrin> openForSourceFile(KX_String const& source);
    static U_BPtr<M_InputFerrin> open(KX_String const& errFile);
    // As openForSourceFileWithErrorFile, with the file's bytes read beforehand; they must
    // outlive the reader.
    static U_BPtr<M_InputFerrin> openBytes(KX_String const& source, KX_String const& errFile,
                                           std::string_view bytes);

    M_InputFerrin();
    ~M_InputFerrin() override;

    void setCurrentFilename(KX_String const& source);
    void openFile(KX_String const& errFile);
    void openFile(KX_String const& errFile, std::string_view bytes);
    void readRecord();

    void readSessionStart();
    U_BPtr<M_Diagnostic> readDiagnostic();
    U_BPtr<M_Diagnostic> readDiagnostic2();
    void readSuppression();
    void readFileChange();
    U_BPtr<M_Diagnostic> readMessage_0();
    U_BPtr<M_Diagnostic> readMessage_1();
    U_BPtr<M_Diagnostic> readMessage_2();
    void readExtraText_2(U_BPtr<M_Diagnostic>& diagnostic);

    // How much of the start of the file holds whole records (header included; 0 when even the
    // header is cut short) when its data runs out inside a record: what a run killed while
    // appending leaves readable. -1 when the file is read whole, cannot be opened, or holds
    // something this reader refuses before its data runs out (a record kind or format it does
    // not know, a nesting too deep): such a file is not torn. R_ReadingCorruptException, naming
    // the offset, when the record whose data runs out needs more than one append of the writer
    // (R_APPEND_SIZE): the file is damaged. U_StatusException::cannotRead, under the name, when a
    // read of the file fails.
    static long long completeLength(U_String const& errFile);

    bool atEnd() const;
    int version() const { return m_version; }
    int getFormat() const { return m_format; }

    Diagnostics::iterator getDiagBegin() { return m_diagnostics.begin(); }
    Diagnostics::iterator getDiagEnd() { return m_diagnostics.end(); }
    Diagnostics::const_iterator getDiagBegin() const { return m_diagnostics.begin(); }
    Diagnostics::const_iterator getDiagEnd() const { return m_diagnostics.end(); }
    SuppressionRecords::iterator getSuppBegin() { return m_suppressions.begin(); }
    SuppressionRecords::iterator getSuppEnd() { return m_suppressions.end(); }
    SuppressionRecords::const_iterator getSuppBegin() const { return m_suppressions.begin(); }
    SuppressionRecords::const_iterator getSuppEnd() const { return m_suppressions.end(); }

private:
    void readFile(U_String const& name);
    void endOnFailedReadOfAppendedFile(U_String const& name) const;
    void readRecord2();
    void readRecord3();
    U_BPtr<M_Diagnostic> readMessage(bool withFlags);
    U_Filename filenameOf(U_String const& name) const;

    std::unique_ptr<R_Reader> m_reader;
    U_Filename m_currentFile;
    U_Filename m_mainFile;
    int m_headerWord = 0;
    int m_format = 5;
    Diagnostics m_diagnostics;
    SuppressionRecords m_suppressions;
    int m_version = 0;
};
