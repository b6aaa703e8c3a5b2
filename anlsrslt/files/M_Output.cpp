#include "M_Output.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "M_ErrorFileException.h"
#include "M_PragmaSuppressions.h"
#include "M_ResultFiles.h"
#include "files/M_AppendedFile.h"
#include "files/M_OutputFerrin.h"
#include "files/M_OutputFerrin2.h"
#include "files/M_OutputText.h"
#include "foundation/U_Exception.h"
#include "frame/C_ProductConfigs.h"
#include "options/C_Options.h"

namespace {

// Closes and deletes the current writer, then makes a new one of the kind current. A failure
// of the old writer's close still leaves no writer current and is reported.
template <class Writer>
Writer& replaceWriter(M_IOFormat::Type kind)
{
    // The old writer is owned here, so it is deleted even when its close throws. The global is
    // cleared first so that a throwing close leaves no deleted writer current.
    std::unique_ptr<M_OutputBase> const old(M_OutputCommon::m_outputRep);
    M_OutputCommon::m_outputRep = nullptr;
    if (old) {
        old->close();
    }
    // If the old close threw, this line is not reached: m_outputRep stays null and m_outputFormat
    // keeps the previous kind.
    M_OutputCommon::m_outputFormat = kind;
    Writer* const writer = new Writer;
    M_OutputCommon::m_outputRep = writer;
    // The counts start over with every new writer. A writer's own open may zero them again.
    M_OutputCommon::init();
    return *writer;
}

// The facade's own failure: a diagnostic sent before any output was opened.
[[noreturn]] void notOpen(int line)
{
    std::fprintf(stderr, "M_Output:%d: Cannot send information before open().\n", line);
    std::fflush(stderr);
    throw 17;
}

}  // namespace

void M_Output::open(KX_String const& source, M_IOFormat::Type kind)
{
    // Any kind not listed, simple included, opens the plain text writer. Only the two ferrin kinds
    // use source.
    switch (kind) {
        case M_IOFormat::ferrin:
            open_ferrin(source);
            break;
        case M_IOFormat::ferrin2:
            open_ferrin2(source);
            break;
        case M_IOFormat::none:
            open_null();
            break;
        case M_IOFormat::format:
            open_format();
            break;
        default:
            open_simple();
            break;
    }
}

void M_Output::open_errfile(KX_String const& errorFile, M_IOFormat::Type kind)
{
    // Only the ferrin kinds and simple make a writer. Any other kind leaves the current writer, if
    // there is one, as it is.
    switch (kind) {
        case M_IOFormat::ferrin:
            open_errfile_ferrin(errorFile);
            break;
        case M_IOFormat::ferrin2:
            open_errfile_ferrin2(errorFile);
            break;
        case M_IOFormat::simple:
            open_errfile_simple(errorFile);
            break;
        default:
            break;
    }
}

void M_Output::append(KX_String const& source, KX_String const& outputDirectory,
                      M_IOFormat::Type kind)
{
    // Only the ferrin kinds append to an existing file. The other kinds open their writer as open
    // would, and for them source and outputDirectory go unused.
    switch (kind) {
        case M_IOFormat::ferrin:
        case M_IOFormat::ferrin2:
            append_errfile(source, outputDirectory, kind);
            break;
        case M_IOFormat::none:
            open_null();
            break;
        case M_IOFormat::format:
            open_format();
            break;
        default:
            open_simple();
            break;
    }
}

void M_Output::append(KX_String const& source, M_IOFormat::Type kind)
{
    append(source, C_ProductConfigs::getOutputPath(), kind);
}

void M_Output::append_errfile(KX_String const& source, KX_String const& outputDirectory,
                              M_IOFormat::Type kind)
{
    KX_String const name = M_formErrFilename(outputDirectory, source);
    U_String const path = name.get();
    // Checked under the lock, which the writer keeps: another run appending in another format
    // has either not yet made the file or written its format id.
    std::shared_ptr<M_AppendedFile> const file = M_AppendedFile::open(path);
    if (!file) {
        // errno is taken as the cause right after the failed open, before any other call can
        // change it.
        throw M_BadFileOpenException(path, errno);
    }
    unsigned char bytes[4];
    // This reads the first four bytes at offset 0. Fewer than four, including an empty file, means
    // the file has no format id yet.
    long const got = file->read(bytes, sizeof bytes, 0);
    if (got < 0) {
        throw U_StatusException::cannotRead(path, errno);
    }
    // A file without a whole format id is new to this run: the appending writer cuts what a
    // killed run left of its header and writes its own.
    if (got != 4) {
        // The kind asked for picks the writer only for a new file. For an existing file its id
        // decides below, whatever kind was asked.
        if (kind == M_IOFormat::ferrin) {
            append_errfile_ferrin(name);
        } else {
            append_errfile_ferrin2(name);
        }
        return;
    }
    // The id is big-endian: the bytes 00 00 79 00 give 0x7900.
    unsigned int const id = (static_cast<unsigned int>(bytes[0]) << 24) |
                            (static_cast<unsigned int>(bytes[1]) << 16) |
                            (static_cast<unsigned int>(bytes[2]) << 8) | bytes[3];
    // An id not listed throws before replaceWriter runs, so the current writer stays open. A read
    // failure above does the same.
    switch (id) {
        case 0x7900:
            append_errfile_ferrin(name);
            break;
        case 0x8200:
        case 0x9100:
        case 0x9200:
        case 0x9300:
            append_errfile_ferrin2(name);
            break;
        default:
            throw M_BadVersionForAppendException(id);
    }
}

void M_Output::open_simple()
{
    replaceWriter<M_OutputSimple>(M_IOFormat::simple).open();
}

void M_Output::open_errfile_simple(KX_String const&)
{
    // The error file name is ignored: the simple writer opens as open_simple does.
    open_simple();
}

void M_Output::open_format()
{
    replaceWriter<M_OutputFormat>(M_IOFormat::format).open();
}

void M_Output::open_null()
{
    replaceWriter<M_OutputNull>(M_IOFormat::none).open();
}

void M_Output::open_ferrin(KX_String const& source)
{
    // The writer forms the error file name itself from source and the configured output path.
    replaceWriter<M_OutputFerrin>(M_IOFormat::ferrin)
        .open(source, C_ProductConfigs::getOutputPath());
}

void M_Output::open_errfile_ferrin(KX_String const& errorFile)
{
    replaceWriter<M_OutputFerrin>(M_IOFormat::ferrin).open_errfile(errorFile);
}

void M_Output::append_errfile_ferrin(KX_String const& errorFile)
{
    replaceWriter<M_OutputFerrin>(M_IOFormat::ferrin).append_errfile(errorFile);
}

void M_Output::append_ferrin(KX_String const& source)
{
    replaceWriter<M_OutputFerrin>(M_IOFormat::ferrin)
        .append(source, C_ProductConfigs::getOutputPath());
}

void M_Output::open_ferrin2(KX_String const& source)
{
    replaceWriter<M_OutputFerrin2>(M_IOFormat::ferrin2).open(source);
}

void M_Output::open_errfile_ferrin2(KX_String const& errorFile)
{
    replaceWriter<M_OutputFerrin2>(M_IOFormat::ferrin2).open_errfile(errorFile);
}

void M_Output::append_errfile_ferrin2(KX_String const& errorFile)
{
    replaceWriter<M_OutputFerrin2>(M_IOFormat::ferrin2).append_errfile(errorFile);
}

void M_Output::append_ferrin2(KX_String const& source)
{
    replaceWriter<M_OutputFerrin2>(M_IOFormat::ferrin2)
        .append(source, C_ProductConfigs::getOutputPath());
}

void M_Output::information(U_BPtr<M_Diagnostic> const& diagnostic)
{
    if (!M_OutputCommon::m_outputRep) {
        notOpen(__LINE__);
    }
    // The argument is read once, on the first routed information, and later changes to it are not
    // seen.
    static bool const hideMacroWarnings = static_cast<bool>(C_getArgHideMacroWarnings());
    U_Location const& location = diagnostic->m_location;
    bool hidden = diagnostic->m_hiddenByPragma;
    if (!hidden) {
        hidden = M_getPragmaSuppressions().isMessageSuppressed(diagnostic->m_msgNumber, location);
    }
    if (!hidden && hideMacroWarnings) {
        hidden = location.isSet() && location.isFromMacro();
    }
    // Hidden diagnostics still reach the writer, with the flag, and are counted. What hiding means
    // is left to the writer.
    M_OutputCommon::m_outputRep->information(diagnostic, hidden);
    ++M_OutputCommon::m_informations;
}

void M_Output::error(U_BPtr<M_Diagnostic> const& diagnostic)
{
    if (!M_OutputCommon::m_outputRep) {
        notOpen(__LINE__);
    }
    // Errors skip every hiding check and always go as not hidden.
    M_OutputCommon::m_outputRep->error(diagnostic, false);
    ++M_OutputCommon::m_errors;
}

void M_Output::supSuppression(int kind, U_Location const& tagLocation, U_String const& tag,
                              MessageTexts const& messages, U_Location const& start,
                              U_Location const& end)
{
    // With no writer current the record is dropped silently, unlike a diagnostic, and it is built
    // only when a writer will take it.
    if (M_OutputCommon::m_outputRep) {
        M_OutputCommon::m_outputRep->suppressionRecord(new M_SuppressionRecord(
            static_cast<unsigned int>(kind), tagLocation, tag, messages, start, end));
    }
}

void M_Output::supSuppression(U_Location const& tagLocation, U_String const& tag,
                              MessageTexts const& messages, U_Location const& start)
{
    // Kind 1 is what the message-text overloads pass. When there is no end, an unset U_Location
    // stands as the end.
    supSuppression(1, tagLocation, tag, messages, start, U_Location());
}

void M_Output::supLocation(U_Location const& tagLocation, U_String const& tag,
                           U_Location const& start, U_Location const& end)
{
    // The location overloads pass kind 0 with empty message texts.
    supSuppression(0, tagLocation, tag, MessageTexts(), start, end);
}

void M_Output::supLocation(U_Location const& tagLocation, U_String const& tag,
                           U_Location const& start)
{
    supLocation(tagLocation, tag, start, U_Location());
}

// A writer whose flush failed has lost records: it goes at once, quietly, so that the failure
// is reported once, by the flush.
void M_Output::flush()
{
    if (!M_OutputCommon::m_outputRep) {
        return;
    }
    try {
        M_OutputCommon::m_outputRep->flush();
    } catch (...) {
        try {
            // An exception from close is swallowed, so the rethrow below carries the flush's own
            // failure.
            close();
        } catch (...) {
        }
        throw;
    }
}

void M_Output::close()
{
    // The global is cleared before close, so a throwing close still leaves no writer current. The
    // writer is deleted, and the exception reaches the caller.
    std::unique_ptr<M_OutputBase> const current(M_OutputCommon::m_outputRep);
    M_OutputCommon::m_outputRep = nullptr;
    if (current) {
        current->close();
    }
}

int M_Output::numberOfInformations()
{
    // These counts are since the last writer was made, because replaceWriter zeroes them.
    return M_OutputCommon::m_informations;
}

int M_Output::numberOfErrors()
{
    return M_OutputCommon::m_errors;
}

void M_outputDiagnostic(U_BPtr<M_Diagnostic> const& diagnostic)
{
    // m_hardError chooses the route: hard errors bypass every hiding check.
    if (diagnostic->m_hardError) {
        M_Output::error(diagnostic);
    } else {
        M_Output::information(diagnostic);
    }
}
