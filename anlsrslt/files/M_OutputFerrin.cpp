#include "files/M_OutputFerrin.h"

#include <cerrno>
#include <memory>
#include <optional>

#include "M_ErrorFileException.h"
#include "M_ResultFiles.h"
#include "files/M_TornTail.h"
#include "files/R_Writer.h"
#include "foundation/U_LocationOrder.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_ProductConfigs.h"

namespace {

enum : int { TAG_FILE_CHANGE = 1, TAG_MESSAGE_2 = 3 };

std::unique_ptr<R_BasicWriter>& writerSlot()
{
    static std::unique_ptr<R_BasicWriter> slot;
    return slot;
}

// The file of the last message record written. A message record is located in the file of the
// file-change record before it, so what is remembered must belong to the file being written.
std::optional<U_Filename>& remembered()
{
    static std::optional<U_Filename> last;
    return last;
}

// A write before any opening has no file to go to.
R_BasicWriter const& writer()
{
    if (!writerSlot()) {
        throw M_BadIntWriteException();
    }
    return *writerSlot();
}

void writeInt(int value)
{
    R_writeInt(writer(), value);
}

// The length counts the NUL that ends the text.
void writeString(U_String const& text)
{
    writeInt(static_cast<int>(text.size() + 1));
    writer().write(text.c_str(), static_cast<int>(text.size() + 1));
}

void writeHeader()
{
    writeInt(M_IOFormatTag[M_IOFormat::ferrin]);
    writeInt(0);
}

void openFile(KX_String const& errFile, bool append)
{
    M_OutputCommon::init();
    remembered().reset();
    U_String const name = errFile.get();
    writerSlot() = std::make_unique<R_BasicWriter>(name);
    if (!(append ? writerSlot()->append() : writerSlot()->open())) {
        int const cause = errno;
        writerSlot().reset();
        throw M_BadFileOpenException(name, cause);
    }
}

}  // namespace

void M_OutputFerrin::open_errfile(KX_String const& errFile)
{
    openFile(errFile, false);
    writeHeader();
}

// A missing or empty file gets its header: records without one would be taken for a format id.
void M_OutputFerrin::append_errfile(KX_String const& errFile)
{
    openFile(errFile, true);
    M_cutTornTail(*writerSlot());
    if (writerSlot()->fileSize() == 0) {
        writeHeader();
    }
}

void M_OutputFerrin::open(KX_String const& source, KX_String const& outputDir)
{
    open_errfile(M_formErrFilename(outputDir, source));
}

void M_OutputFerrin::open(KX_String const& source)
{
    open(source, C_ProductConfigs::getOutputPath());
}

void M_OutputFerrin::append(KX_String const& source, KX_String const& outputDir)
{
    append_errfile(M_formErrFilename(outputDir, source));
}

void M_OutputFerrin::append(KX_String const& source)
{
    append(source, C_ProductConfigs::getOutputPath());
}

// The buffered records reach the file here; losing them must not pass for success.
void M_OutputFerrin::close()
{
    std::unique_ptr<R_BasicWriter> const closing = std::move(writerSlot());
    if (closing && !closing->close()) {
        throw M_BadIntWriteException();
    }
}

void M_OutputFerrin::flush()
{
    if (writerSlot()) {
        writerSlot()->flush();
    }
}

void M_OutputFerrin::information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    if (!C_isSuppressedFile(diagnostic->m_location)) {
        error(diagnostic, hidden);
    }
}

void M_OutputFerrin::error(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    U_Location const& location = diagnostic->m_location;
    // A message record has no form for a diagnostic without a place.
    if (!location.isSet()) {
        throw M_BadIntWriteException();
    }
    U_Filename const& messageFile = location.getFilename();
    if (!remembered() || remembered()->getRealPath() != messageFile.getRealPath()) {
        writeInt(TAG_FILE_CHANGE);
        writeString(messageFile.getRealPath().str());
        remembered() = messageFile;
    }
    writeInt(TAG_MESSAGE_2);
    if (location.hasInclLocation()) {
        writeInt(U_getMainSourceLocation(location).getLine());
        writeInt(location.getLine());
    } else {
        writeInt(location.getLine());
        writeInt(-1);
    }
    writeInt(static_cast<int>(static_cast<unsigned int>(location.getColumn()) - 1u));
    writeInt(diagnostic->m_msgNumber);
    writeInt(hidden ? 1 : 0);
    writeInt(diagnostic->m_hardError ? 1 : 0);
    writeInt(diagnostic->parameters());
    for (U_BPtr<M_ParamType> const& parameter : diagnostic->m_parameters) {
        writeString(parameter->getRepresentation());
    }
    writeInt(0);
    writer().endRecord();
}

void M_OutputFerrin::suppressionRecord(U_BPtr<M_SuppressionRecord> const&) {}
