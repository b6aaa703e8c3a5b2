#include "i18n/OutputFileTranslator.h"

#include "foundation/U_RegularFile.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_FileStat.h"
#include "i18n/JapaneseConvert.h"
#include "i18n/KX_International.h"
#include "i18n/KX_TranslateException.h"
#include "i18n/LosslessEucJp.h"
#include "i18n/streamFILE.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>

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

// Ends a file still current as well as it can; a failure keeps the temporary file, which holds
// the text that could not be delivered.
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

bool eucJpInside()
{
    return *KX_International::Intermediate_Encoding == KX_International::EUC_Japan;
}

// Text of the internal encoding leaves as UTF-8 with every carried character restored.
bool toUtf8(char const* from, std::ostream& out)
{
    if (eucJpInside())
        return eucJpFileToUtf8(from, out);
    return KX_International::Output_File(from, out, *KX_International::Intermediate_Encoding,
                                         KX_International::UTF_8);
}

bool fileToUtf8(char const* from, char const* to)
{
    if (!eucJpInside())
        return KX_International::Translate_File(from, to, *KX_International::Intermediate_Encoding,
                                                KX_International::UTF_8);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    bool const converted = out.good() && eucJpFileToUtf8(from, out);
    out.close();
    return converted && out.good();
}

void removeFile(xstring const& name)
{
    if (name.length() > 0)
        std::remove(name.c_str());
}

// The target is opened as the readers open theirs: a pipe, a device or a directory is refused
// without waiting for a reader, and no dangling link is followed to make a file.
std::FILE* openTarget(char const* name, OutputFileTranslator::Mode mode)
{
    bool const append = mode == OutputFileTranslator::Append;
    int const descriptor =
        U_openRegularFile(name, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC));
    if (descriptor < 0)
        return nullptr;
    std::FILE* const file = fdopen(descriptor, append ? "a" : "w");
    if (file == nullptr)
        ::close(descriptor);
    return file;
}

// Closes a stream the translator wrote; false when its text may not have reached the disk.
bool closeWritten(std::FILE* file)
{
    bool const written = std::ferror(file) == 0;
    return std::fclose(file) == 0 && written;
}

// Appends every byte of `from` to `to`; false on a read or write error.
bool appendBytes(std::FILE* from, std::FILE* to)
{
    char block[1024];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, from)) > 0) {
        if (std::fwrite(block, 1, count, to) != count)
            return false;
    }
    return std::ferror(from) == 0;
}

}  // namespace

xstring OutputFileTranslator::reserveTemporary()
{
    return xstring(KX_FileStat::getTemporaryFilename(m_temporaryDirectory).get().c_str());
}

std::FILE* OutputFileTranslator::Attach(char const* name, std::FILE* target)
{
    switch (getEncoding()) {
        case eceNone:
        case eceEUC:
            m_fileName = name;
            m_file = target != nullptr ? target : openTarget(name, m_mode);
            m_temporaryName = "";
            break;
        case eceInvalid:
            throw KX_InvalidEncodingException();
        default:
            m_fileName = name;
            m_targetFile = target;
            m_temporaryName = reserveTemporary();
            m_file =
                m_temporaryName.length() > 0 ? std::fopen(m_temporaryName.c_str(), "w") : nullptr;
            if (m_file == nullptr) {
                // Nothing was written into it yet: an empty reserved file is no copy of anything.
                removeFile(m_temporaryName);
                m_temporaryName = "";
            }
            break;
    }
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
    if (!closeWritten(file))
        throw KX_TranslateFileOpenException(m_temporaryName.length() > 0 ? m_temporaryName
                                                                         : m_fileName);
}

void OutputFileTranslator::Close()
{
    closeCurrent();
    if (m_temporaryName.length() == 0 || m_targetFile != nullptr)
        return;
    if (m_mode == Write) {
        Translate(m_temporaryName, m_fileName);
        removeFile(m_temporaryName);
        m_temporaryName = "";
        return;
    }
    appendTranslated();
}

void OutputFileTranslator::appendTranslated()
{
    xstring const second = reserveTemporary();
    // Only the first temporary file holds the writer's text: the second is derived from it and
    // goes whatever happens.
    struct SecondFile {
        xstring const& name;
        std::FILE* file = nullptr;
        ~SecondFile()
        {
            if (file != nullptr)
                std::fclose(file);
            removeFile(name);
        }
    } translated{second};

    Translate(m_temporaryName, second);
    translated.file = std::fopen(second.c_str(), "r");
    if (translated.file == nullptr)
        throw KX_TranslateFileOpenException(second);
    std::FILE* const target = openTarget(m_fileName.c_str(), Append);
    if (target == nullptr)
        throw KX_TranslateFileOpenException(m_fileName);
    bool const appended = appendBytes(translated.file, target);
    if (!closeWritten(target) || !appended)
        throw KX_TranslateFileOpenException(m_fileName);
    removeFile(m_temporaryName);
    m_temporaryName = "";
}

void OutputFileTranslator::Disconnect()
{
    if (m_temporaryName.length() == 0) {
        m_file = nullptr;
        return;
    }
    closeCurrent();
    Translate(m_temporaryName, m_targetFile);
    removeFile(m_temporaryName);
    m_temporaryName = "";
}

void OutputFileTranslator::Translate(xstring from, xstring to)
{
    if (getEncoding() == eceUTF) {
        if (!fileToUtf8(from.c_str(), to.c_str()))
            throw KX_TranslateFileOpenException(U_String(from.c_str()) + " or " + to.c_str());
        return;
    }
    FileSource source;
    if (!source.Open(from))
        throw KX_TranslateFileOpenException(m_temporaryName);
    FileDestination destination;
    if (!destination.Open(to))
        throw KX_TranslateFileOpenException(to);
    DoTranslate(source, destination);
    destination.Close();
    source.Close();
    if (!destination.Good())
        throw KX_TranslateFileOpenException(to);
}

void OutputFileTranslator::Translate(xstring from, std::FILE* to)
{
    if (getEncoding() == eceUTF) {
        streamFILE buffer(to);
        std::ostream out(&buffer);
        if (!toUtf8(from.c_str(), out))
            throw KX_TranslateFileOpenException(from);
        return;
    }
    FileSource source;
    if (!source.Open(from))
        throw KX_TranslateFileOpenException(m_temporaryName);
    FileDestination destination;
    destination.Connect(to);
    DoTranslate(source, destination);
    destination.Disconnect();
    source.Close();
    if (!destination.Good())
        throw KX_TranslateFileOpenException(from);
}
