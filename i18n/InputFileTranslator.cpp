#include "i18n/InputFileTranslator.h"

#include "frame/C_ProductConfigs.h"
#include "frame/KX_FileStat.h"
#include "i18n/JapaneseConvert.h"
#include "i18n/KX_International.h"
#include "i18n/KX_TranslateException.h"
#include "i18n/ReadableFile.h"

#include <cstdio>

InputTranslator::InputTranslator(ExtendedCharEncoding const& encoding) : Translator(encoding) {}

void InputTranslator::DoTranslate(Source& source, Destination& destination) const
{
    switch (getEncoding()) {
        case eceSJIS:
            shift2euc(source, destination);
            break;
        case eceOldJIS:
        case eceNewJIS:
        case eceNECJIS:
            seven2euc(source, destination);
            break;
        default:
            throw KX_InvalidEncodingException();
    }
}

InputFileTranslator::InputFileTranslator(ExtendedCharEncoding const& encoding,
                                         KX_String const& temporaryDirectory)
    : InputTranslator(encoding), m_temporaryDirectory(temporaryDirectory)
{
}

InputFileTranslator::InputFileTranslator(ExtendedCharEncoding const& encoding)
    : InputFileTranslator(encoding, C_ProductConfigs::getTemporaryDirectory())
{
}

// A paused translator's copy goes too: nothing can reopen it after this.
InputFileTranslator::~InputFileTranslator()
{
    Close();
}

namespace {

char const* readMode(bool binary)
{
    return binary ? "rb" : "r";
}

}  // namespace

std::FILE* InputFileTranslator::Open(char const* name, bool binary)
{
    if (getEncoding() == eceInvalid)
        throw KX_InvalidEncodingException();
    // Whatever an earlier Open left would otherwise stay open, and its copy on disk, for good.
    Close();
    switch (getEncoding()) {
        case eceNone:
        case eceEUC:
            m_file = Open_Readable(name, readMode(binary));
            m_fileName = name;
            m_isTemporary = false;
            break;
        default:
            Translate(name, binary);
            break;
    }
    return m_file;
}

void InputFileTranslator::Translate(char const* name, bool binary)
{
    if (getEncoding() == eceUTF)
        translateThroughFacade(name, binary);
    else
        translateInHouse(name, binary);
}

xstring InputFileTranslator::reserveTemporary()
{
    return xstring(KX_FileStat::getTemporaryFilename(m_temporaryDirectory).get().c_str());
}

// The copy is derived from the caller's file, so it goes whenever it cannot be used.
void InputFileTranslator::removeTemporary()
{
    if (m_fileName.length() > 0)
        std::remove(m_fileName.c_str());
    m_fileName = "";
    m_isTemporary = false;
}

void InputFileTranslator::translateThroughFacade(char const* name, bool binary)
{
    m_fileName = reserveTemporary();
    bool sourceOpened = true;
    bool destinationOpened = true;
    bool const translated = KX_International::Translate_File(
        name, m_fileName.c_str(), KX_International::UTF_8, *KX_International::Intermediate_Encoding,
        sourceOpened, destinationOpened);
    if (translated) {
        m_isTemporary = true;
        m_file = std::fopen(m_fileName.c_str(), readMode(binary));
        if (m_file == nullptr)
            removeTemporary();
        return;
    }
    xstring const temporary = m_fileName;
    removeTemporary();
    if (!destinationOpened)
        throw KX_TranslateFileOpenException(temporary);
}

void InputFileTranslator::translateInHouse(char const* name, bool binary)
{
    FileSource source;
    if (!source.Open(xstring(name)))
        return;
    m_isTemporary = true;
    m_fileName = reserveTemporary();
    FileDestination destination;
    bool const opened = m_fileName.length() > 0 && destination.Open(m_fileName);
    if (opened) {
        try {
            DoTranslate(source, destination);
        } catch (...) {
            destination.Close();
            removeTemporary();
            throw;
        }
        destination.Close();
    }
    source.Close();
    if (!opened || !destination.Good()) {
        xstring const temporary = m_fileName;
        removeTemporary();
        throw KX_TranslateFileOpenException(temporary);
    }
    m_file = std::fopen(m_fileName.c_str(), readMode(binary));
    if (m_file == nullptr)
        removeTemporary();
}

void InputFileTranslator::Close()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (m_isTemporary && m_fileName.length() > 0) {
        std::remove(m_fileName.c_str());
        m_fileName = "";
    }
}

void InputFileTranslator::Pause()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

std::FILE* InputFileTranslator::Resume(bool binary)
{
    // A file still open would be lost by the reopening.
    Pause();
    m_file = Open_Readable(m_fileName.c_str(), readMode(binary));
    return m_file;
}
