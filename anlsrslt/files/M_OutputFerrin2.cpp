/*
 * Writes the current binary diagnostic file through one writer that the process holds and that
 * every M_OutputFerrin2 object shares. open and append build the file name from the source and an
 * output directory, then replace that writer. Opening writes the header and a session-start
 * record; appending first cuts a torn last record and writes the header only when the file is
 * empty. Each diagnostic and suppression record then becomes one tagged record, and close takes
 * the writer out and reports a failed close.
 */
#include "files/M_OutputFerrin2.h"

#include <cerrno>
#include <memory>
#include <optional>

#include "M_ErrorFileException.h"
#include "M_ResultFiles.h"
#include "M_enabledMsg.h"
#include "files/M_TornTail.h"
#include "files/R_DiagnosticRecord.h"
#include "files/R_Exception.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_ProductConfigs.h"
#include "options/C_Options.h"

namespace {

// A function-local static, so the slot exists at its first use; an opening that replaces the
// writer destroys the earlier one.
std::unique_ptr<R_Writer>& writerSlot()
{
    static std::unique_ptr<R_Writer> slot;
    return slot;
}

void writeSessionStart(R_Writer const& writer)
{
    R_writeByte(writer, M_INFO_SESSION_START);
    R_writeInt(writer, 0);
}

void writeHeader(R_Writer const& writer)
{
    R_writeInt(writer, parserOutputFormat() ? 0x9200 : M_IOFormatTag[M_IOFormat::ferrin2]);
    R_writeInt(writer, 0);
}

}  // namespace

R_Writer* M_OutputFerrin2::writer()
{
    return writerSlot().get();
}

void M_OutputFerrin2::open_errfile(KX_String const& errFile)
{
    M_OutputCommon::init();
    U_String const name = errFile.get();
    writerSlot() = std::make_unique<R_Writer>(name);
    if (!writer()->open()) {
        throw M_BadFileOpenException(name, errno);
    }
    writeHeader(*writer());
    writeSessionStart(*writer());
}

// A file that is missing or empty gets its header first: records without one would be taken for
// a format id by every reader.
void M_OutputFerrin2::append_errfile(KX_String const& errFile)
{
    M_OutputCommon::init();
    U_String const name = errFile.get();
    writerSlot() = std::make_unique<R_Writer>(name);
    if (!writer()->append()) {
        throw M_BadFileOpenException(name, errno);
    }
    // The torn tail is cut before any byte is written, as M_cutTornTail requires of the writer.
    M_cutTornTail(*writer());
    if (writer()->fileSize() == 0) {
        writeHeader(*writer());
    }
    writeSessionStart(*writer());
}

void M_OutputFerrin2::open(KX_String const& source)
{
    open_errfile(M_formErrFilename(C_ProductConfigs::getOutputPath(), source));
}

void M_OutputFerrin2::append(KX_String const& source, KX_String const& outputDir)
{
    append_errfile(M_formErrFilename(outputDir, source));
}

void M_OutputFerrin2::append(KX_String const& source)
{
    append(source, C_ProductConfigs::getOutputPath());
}

// Buffered records reach the file only here; a failure is reported, since the run would
// otherwise end as if every diagnostic had been kept.
void M_OutputFerrin2::close()
{
    // The slot is emptied before the close, so after a failed close later records find no writer
    // and throw instead of writing; a second close finds nothing and does nothing.
    std::unique_ptr<R_Writer> const closing = std::move(writerSlot());
    if (closing && closing->isOpen() && !closing->close()) {
        throw R_WritingException(closing->getFilename(), closing->failure());
    }
}

void M_OutputFerrin2::flush()
{
    if (writer()) {
        writer()->flush();
    }
}

void M_OutputFerrin2::information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    // Read once, at the first information of the process.
    static bool const noGen = static_cast<bool>(C_getArgNoGen());
    if (C_isSuppressedFile(diagnostic->m_location)) {
        return;
    }
    // With the no-gen option only messages enabled by number are written; without it, every
    // information outside a suppressed file is written.
    if (!noGen || M_enabledMsgByNumber(diagnostic)) {
        error(diagnostic, hidden);
    }
}

void M_OutputFerrin2::error(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    // A writer left in place while another format is chosen writes nothing and reports nothing.
    if (M_OutputCommon::m_outputFormat != M_IOFormat::ferrin2) {
        return;
    }
    if (!writer() || !R_isWritable(diagnostic)) {
        throw R_WritingException();
    }
    R_writeByte(*writer(), M_INFO_DIAGNOSTIC2);
    R_writeDiagnostic2(*writer(), diagnostic, hidden);
    writer()->endRecord();
}

void M_OutputFerrin2::suppressionRecord(U_BPtr<M_SuppressionRecord> const& record)
{
    if (!writer() || !R_isWritable(record)) {
        throw R_WritingException();
    }
    R_writeByte(*writer(), M_INFO_SUPPRESSION);
    R_writeSuppressionRecord(*writer(), record);
    writer()->endRecord();
}
