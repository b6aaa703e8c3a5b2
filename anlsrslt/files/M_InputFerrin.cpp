#include "M_InputFerrin.h"

#include <cstdio>
#include <string>

#include "M_ErrorFileException.h"
#include "M_ResultFiles.h"
#include "files/M_OutputFerrin2.h"
#include "files/R_DiagnosticRecord.h"
#include "files/R_Exception.h"
#include "files/R_Writer.h"
#include "foundation/U_Exception.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_FileStat.h"
#include "frame/KX_Filename.h"

namespace {

enum : int { TAG_MESSAGE_0 = 0, TAG_FILE_CHANGE = 1, TAG_MESSAGE_1 = 2, TAG_MESSAGE_2 = 3 };
enum : int { HIDDEN_BY_PRAGMA = 1, HIDDEN_BY_USER = 2, HARD_ERROR = 1 };

// The older writer counts the NUL that ends a text in its length.
U_String withoutTrailingNul(U_String text)
{
    if (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    return text;
}

// Columns are stored one less than they are; a stored column that cannot grow wraps as the
// 32-bit integer of the file would.
int columnAfter(int stored)
{
    return static_cast<int>(static_cast<unsigned int>(stored) + 1u);
}

void setHidden(M_Diagnostic& diagnostic, int flags)
{
    diagnostic.m_hiddenByPragma = (flags & HIDDEN_BY_PRAGMA) != 0;
    diagnostic.m_hiddenByUser = (flags & HIDDEN_BY_USER) != 0;
    diagnostic.m_hidden = diagnostic.m_hiddenByPragma || diagnostic.m_hiddenByUser;
}

// 2 for the older format, 3 for the current one, 0 for an id that no writer wrote.
int formatOf(int id)
{
    switch (id) {
        case 0x7700:
        case 0x7800:
        case 0x7900:
            return 2;
        case 0x8100:
        case 0x8200:
        case 0x9100:
        case 0x9200:
        case 0x9300:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

M_InputFerrin::M_InputFerrin() = default;

M_InputFerrin::~M_InputFerrin() = default;

namespace {

// The reader of a file read completely; null when it could not be. A failure that ends the run
// is passed on.
template <class Open>
U_BPtr<M_InputFerrin> readWhole(KX_String const& source, Open open)
{
    try {
        U_BPtr<M_InputFerrin> const input = new M_InputFerrin;
        input->setCurrentFilename(source);
        open(*input);
        return input;
    } catch (U_StatusException const&) {
        throw;
    } catch (...) {
        return U_BPtr<M_InputFerrin>();
    }
}

}  // namespace

U_BPtr<M_InputFerrin> M_InputFerrin::openForSourceFileWithErrorFile(KX_String const& source,
                                                                    KX_String const& errFile)
{
    return readWhole(source, [&](M_InputFerrin& input) { input.openFile(errFile); });
}

U_BPtr<M_InputFerrin> M_InputFerrin::openForSourceFile(KX_String const& source,
                                                       KX_String const& outputDir)
{
    return openForSourceFileWithErrorFile(source, M_formErrFilename(outputDir, source));
}

U_BPtr<M_InputFerrin> M_InputFerrin::openForSourceFile(KX_String const& source)
{
    return openForSourceFile(source, C_ProductConfigs::getOutputPath());
}

U_BPtr<M_InputFerrin> M_InputFerrin::open(KX_String const& errFile)
{
    return openForSourceFileWithErrorFile(errFile, errFile);
}

U_BPtr<M_InputFerrin> M_InputFerrin::openBytes(KX_String const& source, KX_String const& errFile,
                                               std::string_view bytes)
{
    return readWhole(source, [&](M_InputFerrin& input) { input.openFile(errFile, bytes); });
}

U_Filename M_InputFerrin::filenameOf(U_String const& name) const
{
    return KX_Filename::create(KX_FileStat::getNormalisedFilename(KX_String::create(name)));
}

void M_InputFerrin::setCurrentFilename(KX_String const& source)
{
    m_currentFile = KX_Filename::create(KX_FileStat::getNormalisedFilename(source));
    m_mainFile = m_currentFile;
}

void M_InputFerrin::openFile(KX_String const& errFile)
{
    U_String const name = errFile.get();
    m_reader = std::make_unique<R_Reader>(name);
    if (!m_reader->open()) {
        throw M_BadFileOpenException(name);
    }
    try {
        readFile(name);
    } catch (...) {
        endOnFailedReadOfAppendedFile(name);
        throw;
    }
}

void M_InputFerrin::openFile(KX_String const& errFile, std::string_view bytes)
{
    U_String const name = errFile.get();
    m_reader = std::make_unique<R_Reader>(name);
    m_reader->openBytes(bytes);
    readFile(name);
}

void M_InputFerrin::readFile(U_String const& name)
{
    int id = 0;
    try {
        id = R_readInt(*m_reader);
    } catch (R_ReadingException const&) {
        if (m_reader->eof()) {
            return;
        }
        throw M_BadFileOpenException(name);
    }
    m_format = formatOf(id);
    if (m_format == 0) {
        std::fprintf(stderr, "Unknown error file format: id=%x\n", static_cast<unsigned int>(id));
        std::fflush(stderr);
        throw M_BadErrorFileVersion(static_cast<unsigned int>(id));
    }
    m_version = id;
    m_headerWord = R_readInt(*m_reader);
    try {
        while (!m_reader->eof()) {
            readRecord();
        }
    } catch (R_ReadingException const& failure) {
        endOnFailedReadOfAppendedFile(name);
        std::fprintf(stderr, "caught a R_ReadingException in getNextMessage().\n  reason: %s\n",
                     failure.what());
        std::fflush(stderr);
        throw;
    }
}

// The file the run appends to is its own diagnostic file: taken for one that cannot be opened,
// it would be reported in itself (a diagnostic that every later run reads again) and the report
// would lack its diagnostics without a word.
void M_InputFerrin::endOnFailedReadOfAppendedFile(U_String const& name) const
{
    if (m_reader->readsAppendedFile() && m_reader->failure() != 0)
        throw U_StatusException::cannotRead(name, m_reader->failure());
}

long long M_InputFerrin::completeLength(U_String const& errFile)
{
    M_InputFerrin input;
    input.m_reader = std::make_unique<R_Reader>(errFile);
    if (!input.m_reader->open()) {
        return -1;
    }
    long long complete = 0;
    try {
        input.m_format = formatOf(R_readInt(*input.m_reader));
        input.m_headerWord = R_readInt(*input.m_reader);
        if (input.m_format == 0) {
            return -1;
        }
        complete = input.m_reader->getPos();
        while (!input.m_reader->eof()) {
            input.readRecord();
            complete = input.m_reader->getPos();
        }
    } catch (R_ReadingException const&) {
    } catch (M_ErrorFileException const&) {
    }
    // A read that failed tells nothing of where the data ends: taken for a file that is not
    // torn, the run would append behind a torn record and no reader would get past it.
    if (int const cause = input.m_reader->failure(); cause != 0) {
        throw U_StatusException::cannotRead(errFile, cause);
    }
    // Only data that runs out inside a record is a run's torn append. A whole record this
    // reader refuses may be a newer analyser's, and what follows it other runs' sessions.
    if (!input.m_reader->ranShort()) {
        return -1;
    }
    // A record that needs more than one append holds did not come from an append cut short: a
    // damaged length or count further back has swallowed the records after it.
    unsigned long long const needed =
        input.m_reader->wantedEnd() - static_cast<unsigned long long>(complete);
    if (needed > R_APPEND_SIZE) {
        U_String const reason =
            "the record at byte " + std::to_string(complete) + " needs " + std::to_string(needed) +
            " bytes, more than a run appends at once; the file is kept as it is";
        throw R_ReadingCorruptException(errFile, reason.c_str());
    }
    return complete;
}

bool M_InputFerrin::atEnd() const
{
    return !m_reader || m_reader->eof();
}

void M_InputFerrin::readRecord()
{
    if (m_format == 2) {
        readRecord2();
    } else {
        readRecord3();
    }
}

void M_InputFerrin::readRecord3()
{
    switch (R_readByte(*m_reader)) {
        case M_INFO_SESSION_START:
            readSessionStart();
            break;
        case M_INFO_DIAGNOSTIC:
            m_diagnostics.push_back(readDiagnostic());
            break;
        case M_INFO_SUPPRESSION:
            readSuppression();
            break;
        case M_INFO_DIAGNOSTIC2:
            m_diagnostics.push_back(readDiagnostic2());
            break;
        default:
            throw M_BadInfoTypeException();
    }
}

// A file change is always followed by another record; a run of them is read in a loop.
void M_InputFerrin::readRecord2()
{
    for (;;) {
        switch (R_readInt(*m_reader)) {
            case TAG_MESSAGE_0:
                m_diagnostics.push_back(readMessage_0());
                return;
            case TAG_FILE_CHANGE:
                readFileChange();
                break;
            case TAG_MESSAGE_1:
                m_diagnostics.push_back(readMessage_1());
                return;
            case TAG_MESSAGE_2:
                m_diagnostics.push_back(readMessage_2());
                return;
            default:
                throw M_BadInfoTypeException();
        }
    }
}

void M_InputFerrin::readSessionStart()
{
    m_reader->resetData();
    int const size = R_readInt(*m_reader);
    if (size > 0) {
        R_checkCount(*m_reader, size, 1, "session-start record longer than the rest of the file");
        m_reader->skip(static_cast<unsigned long long>(size));
    }
}

U_BPtr<M_Diagnostic> M_InputFerrin::readDiagnostic()
{
    return R_readDiagnostic(*m_reader);
}

U_BPtr<M_Diagnostic> M_InputFerrin::readDiagnostic2()
{
    return R_readDiagnostic2(*m_reader);
}

void M_InputFerrin::readSuppression()
{
    m_suppressions.push_back(R_readSuppressionRecord(*m_reader));
}

void M_InputFerrin::readFileChange()
{
    m_currentFile = filenameOf(withoutTrailingNul(R_readString(*m_reader)));
}

U_BPtr<M_Diagnostic> M_InputFerrin::readMessage(bool withFlags)
{
    int const line = R_readInt(*m_reader);
    int const inclLine = R_readInt(*m_reader);
    int const column = R_readInt(*m_reader);
    int const msgNumber = R_readInt(*m_reader);
    int const flags = withFlags ? R_readInt(*m_reader) : 0;
    U_String const text = withoutTrailingNul(R_readString(*m_reader));
    U_BPtr<M_Diagnostic> const diagnostic = new M_Diagnostic(msgNumber);
    if (inclLine == -1) {
        diagnostic->m_location = U_Location(m_currentFile, line, columnAfter(column));
    } else {
        diagnostic->m_location = U_Location(U_Location(m_mainFile, inclLine, 0), m_currentFile,
                                            line, columnAfter(column));
    }
    if (!text.empty()) {
        diagnostic->addParameter(text);
    }
    if (withFlags) {
        setHidden(*diagnostic, flags);
    }
    return diagnostic;
}

U_BPtr<M_Diagnostic> M_InputFerrin::readMessage_0()
{
    return readMessage(false);
}

U_BPtr<M_Diagnostic> M_InputFerrin::readMessage_1()
{
    return readMessage(true);
}

U_BPtr<M_Diagnostic> M_InputFerrin::readMessage_2()
{
    int const mainLine = R_readInt(*m_reader);
    int const currentLine = R_readInt(*m_reader);
    int const column = R_readInt(*m_reader);
    int const msgNumber = R_readInt(*m_reader);
    int const flags = R_readInt(*m_reader);
    int const errorFlags = R_readInt(*m_reader);
    U_BPtr<M_Diagnostic> diagnostic = new M_Diagnostic(msgNumber);
    if (currentLine == -1) {
        diagnostic->m_location = U_Location(m_currentFile, mainLine, columnAfter(column));
    } else {
        diagnostic->m_location = U_Location(U_Location(m_mainFile, mainLine, 0), m_currentFile,
                                            currentLine, columnAfter(column));
    }
    readExtraText_2(diagnostic);
    setHidden(*diagnostic, flags);
    diagnostic->m_hardError = (errorFlags & HARD_ERROR) != 0;
    return diagnostic;
}

void M_InputFerrin::readExtraText_2(U_BPtr<M_Diagnostic>& diagnostic)
{
    int const count = R_readInt(*m_reader);
    if (count > 0) {
        R_checkCount(*m_reader, count, 4, "parameter count larger than the rest of the file");
    }
    for (int i = 0; i < count; ++i) {
        diagnostic->addParameter(withoutTrailingNul(R_readString(*m_reader)));
    }
    if (R_readInt(*m_reader) != 0) {
        throw M_HasListParameterException();
    }
}
