#include "files/M_OutputFerrin.h"

#include <sys/stat.h>
#include <cstdio>
#include <optional>

#include "M_ErrorFileException.h"
#include "M_ResultFiles.h"
#include "foundation/U_LocationOrder.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_ProductConfigs.h"

namespace {

enum : int { TAG_FILE_CHANGE = 1, TAG_MESSAGE_2 = 3 };

std::FILE*& file()
{
    static std::FILE* handle = nullptr;
    return handle;
}

// The file of the last message record written. A message record is located in the file of the
// file-change record before it, so what is remembered must belong to the file being written.
std::optional<U_Filename>& remembered()
{
    static std::optional<U_Filename> last;
    return last;
}

void writeInt(int value)
{
    unsigned int const bits = static_cast<unsigned int>(value);
    unsigned char const bytes[4] = {
        static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
        static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    if (!file() || std::fwrite(bytes, 1, 4, file()) != 4) {
        throw M_BadIntWriteException();
    }
}

// The length counts the NUL that ends the text.
void writeString(U_String const& text)
{
    writeInt(static_cast<int>(text.size() + 1));
    if (std::fwrite(text.c_str(), 1, text.size() + 1, file()) != text.size() + 1) {
        throw M_BadTextWriteException();
    }
}

void writeHeader()
{
    writeInt(M_IOFormatTag[M_IOFormat::ferrin]);
    writeInt(0);
}

void openFile(KX_String const& errFile, char const* mode)
{
    M_OutputCommon::init();
    remembered().reset();
    U_String const name = errFile.get();
    file() = std::fopen(name.c_str(), mode);
    if (!file()) {
        throw M_BadFileOpenException(name);
    }
}

}  // namespace

void M_OutputFerrin::open_errfile(KX_String const& errFile)
{
    openFile(errFile, "wb");
    writeHeader();
}

// A missing or empty file gets its header: records without one would be taken for a format id.
void M_OutputFerrin::append_errfile(KX_String const& errFile)
{
    openFile(errFile, "ab");
    struct stat status;
    if (fstat(fileno(file()), &status) == 0 && status.st_size == 0) {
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
    std::FILE* const closing = file();
    file() = nullptr;
    if (closing && std::fclose(closing) != 0) {
        throw M_BadIntWriteException();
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
}

void M_OutputFerrin::suppressionRecord(U_BPtr<M_SuppressionRecord> const&) {}
