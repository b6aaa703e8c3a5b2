#include "i18n/OutputFileTranslator.h"

#include "foundation/U_BlockCopy.h"
#include "foundation/U_Descriptor.h"
#include "foundation/U_ErrorText.h"
#include "foundation/U_Exception.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_WholeIO.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_TemporaryFile.h"
#include "i18n/CharStreams.h"
#include "i18n/FileCopy.h"
#include "i18n/JapaneseConvert.h"
#include "i18n/KX_International.h"
#include "i18n/KX_TranslateException.h"
#include "i18n/LosslessEucJp.h"
#include "i18n/streamFILE.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <ostream>
#include <utility>

OutputTranslator::OutputTranslator(ExtendedCharEncoding const& encoding) : Translator(encoding) {}

void OutputTranslator::DoTranslate(Source& source, Destination& destination) const
{
    switch (getEncoding()) {
        case eceSJIS:
            euc2shift(source, destination);
            break;
        case eceOldJIS:
        case eceNewJIS:
        case eceNECJIS:
            euc2seven(source, destination, getEncoding());
            break;
        default:
            throw KX_InvalidEncodingException();
    }
}

OutputFileTranslator::OutputFileTranslator(ExtendedCharEncoding const& encoding, Mode mode)
    : OutputFileTranslator(encoding, C_ProductConfigs::getTemporaryDirectory(), mode)
{
}

OutputFileTranslator::OutputFileTranslator(ExtendedCharEncoding const& encoding,
                                           KX_String const& temporaryDirectory, Mode mode)
    : OutputTranslator(encoding), m_mode(mode), m_temporaryDirectory(temporaryDirectory)
{
}

// Ends a file still current as well as it can.
OutputFileTranslator::~OutputFileTranslator()
{
    if (m_file == nullptr)
        return;
    try {
        Close();
    } catch (...) {
    }
}

namespace {

// The target is opened as the readers open theirs: a pipe, a device or a directory is refused
// without waiting for a reader, and no dangling link is followed to make a file.
int openTarget(char const* name, OutputFileTranslator::Mode mode)
{
    bool const append = mode == OutputFileTranslator::Append;
    return U_openRegularFile(name, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
}

std::FILE* openTargetStream(char const* name, OutputFileTranslator::Mode mode)
{
    int const descriptor = openTarget(name, mode);
    if (descriptor < 0)
        return nullptr;
    std::FILE* const file = fdopen(descriptor, mode == OutputFileTranslator::Append ? "a" : "w");
    if (file == nullptr)
        ::close(descriptor);
    return file;
}

}  // namespace

void OutputFileTranslator::startTemporary()
{
    m_temporary = std::make_unique<KX_TemporaryFile>(m_temporaryDirectory.get());
    m_file = m_temporary->stream("w");
    if (m_file == nullptr)
        m_temporary.reset();
}

std::FILE* OutputFileTranslator::Attach(char const* name, std::FILE* target)
{
    if (getEncoding() == eceInvalid)
        throw KX_InvalidEncodingException();
    m_fileName = name;
    m_targetDescriptor = -1;
    if (takesBytesAsTheyAre()) {
        m_file = target != nullptr ? target : openTargetStream(name, m_mode);
        m_temporary.reset();
        return m_file;
    }
    m_targetFile = target;
    startTemporary();
    return m_file;
}

std::FILE* OutputFileTranslator::Open(char const* name)
{
    return Attach(name, nullptr);
}

std::FILE* OutputFileTranslator::Connect(std::FILE* target)
{
    return Attach("", target);
}

std::FILE* OutputFileTranslator::Connect(int descriptor)
{
    if (getEncoding() == eceInvalid)
        throw KX_InvalidEncodingException();
    m_fileName = "";
    m_targetFile = nullptr;
    m_targetDescriptor = descriptor;
    startTemporary();
    return m_file;
}

std::FILE* OutputFileTranslator::GetFile() const
{
    return m_file;
}

// Closes the current file; KX_TranslateFileOpenException when its text did not all reach it.
void OutputFileTranslator::closeCurrent()
{
    if (m_file == nullptr)
        return;
    std::FILE* const file = m_file;
    m_file = nullptr;
    int cause = 0;
    if (!closeWritten(file, cause))
        throw KX_TranslateFileOpenException(
            m_temporary ? xstring(m_temporary->name().c_str()) : m_fileName, cause);
}

void OutputFileTranslator::Close()
{
    closeCurrent();
    if (!m_temporary || m_targetFile != nullptr || m_targetDescriptor >= 0)
        return;
    if (m_mode == Append) {
        U_Descriptor const target(openTarget(m_fileName.c_str(), Append));
        if (target.get() < 0)
            throw KX_TranslateFileOpenException(m_fileName, errno);
        appendTranslated(target.get());
        return;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> target(
        openTargetStream(m_fileName.c_str(), Write), std::fclose);
    if (target == nullptr)
        throw KX_TranslateFileOpenException(m_fileName, errno);
    translateInto(target.get());
    int cause = 0;
    if (!closeWritten(target.release(), cause))
        throw KX_TranslateFileOpenException(m_fileName, cause);
    m_temporary.reset();
}

// The translation goes into a second file first: only whole text, in whole lines, reaches a file
// that others read.
void OutputFileTranslator::appendTranslated(int descriptor)
{
    KX_TemporaryFile const translated(m_temporaryDirectory.get());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(translated.stream("w"), std::fclose);
    if (out == nullptr)
        throw KX_TranslateFileOpenException(translated.name(), errno);
    translateInto(out.get());
    int cause = 0;
    if (!closeWritten(out.release(), cause))
        throw KX_TranslateFileOpenException(translated.name(), cause);
    bool written = true;
    bool const copied =
        U_copyBytes(translated.descriptor(), [&](char const* bytes, std::size_t size) {
            written = U_writeWhole(descriptor, bytes, size) == size;
            return written;
        });
    if (!written)
        throw KX_TranslateFileOpenException(m_fileName, errno);
    if (!copied)
        throw U_StatusException::cannotRead(translated.name(), errno);
    m_temporary.reset();
}

void OutputFileTranslator::Disconnect()
{
    if (!m_temporary) {
        m_file = nullptr;
        return;
    }
    closeCurrent();
    if (m_targetDescriptor >= 0)
        appendTranslated(std::exchange(m_targetDescriptor, -1));
    else
        translateInto(m_targetFile);
    m_temporary.reset();
}

// Text of the internal encoding leaves as UTF-8 with every carried character restored; text that
// became UTF-8 inside meanwhile leaves as it is. The temporary file that fails to be read back is
// no shorter text: the run ends on it as on any input that fails part way.
void OutputFileTranslator::translateInto(std::FILE* to)
{
    int const from = m_temporary->descriptor();
    bool written = true;
    int writeCause = 0;
    int readCause = 0;
    if (getEncoding() == eceUTF) {
        streamFILE buffer(to);
        std::ostream out(&buffer);
        // Cleared first, so that a read that failed without a cause of its own is not told with a
        // stale one.
        errno = 0;
        bool const translated =
            *KX_International::Intermediate_Encoding == KX_International::EUC_Japan
                ? eucJpFileToUtf8(from, out)
                : Append_File_Bytes(from, out);
        // The stream only goes bad on a failed write: its cause is the buffer's.
        written = out.good();
        writeCause = buffer.cause();
        if (!translated && written)
            readCause = U_FailureCause(errno);
    } else {
        FileSource source;
        source.Open(from);
        FileDestination destination;
        destination.Connect(to);
        DoTranslate(source, destination);
        destination.Disconnect();
        written = destination.Good();
        writeCause = destination.Cause();
        readCause = source.Cause();
    }
    if (!written)
        throw KX_TranslateFileOpenException(
            m_fileName.length() > 0 ? m_fileName : xstring(m_temporary->name().c_str()),
            writeCause);
    if (readCause != 0)
        throw U_StatusException::cannotRead(m_temporary->name(), readCause);
}
