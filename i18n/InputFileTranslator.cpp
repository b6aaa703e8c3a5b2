#include "i18n/InputFileTranslator.h"

#include "frame/C_ProductConfigs.h"
#include "frame/KX_TemporaryFile.h"
#include "i18n/JapaneseConvert.h"
#include "i18n/KX_International.h"
#include "i18n/KX_TranslateException.h"
#include "i18n/ReadableFile.h"
#include "i18n/streamFILE.h"

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

InputTranslator::InputTranslator(ExtendedCharEncoding const& encoding) : Translator(encoding) {}

void InputTranslator::DoTranslate(Source& source, Destination& destination, EucJpUse use) const
{
    switch (getEncoding()) {
        case eceSJIS:
            shift2euc(source, destination, use);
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
                                         KX_String const& temporaryDirectory, EucJpUse use)
    : InputTranslator(encoding), m_temporaryDirectory(temporaryDirectory), m_use(use)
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

// Closes the stream the copy was written through; false when its text may not have reached it.
bool closeWritten(std::FILE* file)
{
    bool const written = std::ferror(file) == 0;
    return std::fclose(file) == 0 && written;
}

// Reads the file to its end; true when it holds no byte above ASCII, which every conversion into
// the internal encoding gives back as it is. The block serves every file the thread checks.
bool holdsOnlyAscii(std::FILE* file)
{
    constexpr std::size_t blockSize = std::size_t(1) << 20;
    thread_local std::unique_ptr<unsigned char[]> const block(new unsigned char[blockSize]);
    std::size_t count = 0;
    do {
        count = std::fread(block.get(), 1, blockSize, file);
        unsigned char seen = 0;
        for (std::size_t i = 0; i < count; ++i)
            seen |= block[i];
        if (seen >= 0x80)
            return false;
    } while (count == blockSize);
    return std::ferror(file) == 0;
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
            break;
        default:
            Translate(name, binary);
            break;
    }
    return m_file;
}

std::FILE* InputFileTranslator::Open(std::FILE* file, bool binary)
{
    // Taken over whatever happens, as the caller lets it go.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> owned(file, std::fclose);
    if (getEncoding() == eceInvalid)
        throw KX_InvalidEncodingException();
    Close();
    if (owned == nullptr)
        return nullptr;
    switch (getEncoding()) {
        case eceNone:
        case eceEUC:
            m_file = owned.release();
            break;
        default:
            translateStream(owned.get(), binary);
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

// A copy that cannot be used goes as its object does.
void InputFileTranslator::readCopy(std::unique_ptr<KX_TemporaryFile> copy, bool binary)
{
    m_file = copy->stream(readMode(binary));
    if (m_file != nullptr)
        m_copy = std::move(copy);
}

// A file of ASCII alone is read as it is: its copy would hold the same bytes.
bool InputFileTranslator::openIfAscii(char const* name, bool binary)
{
    std::FILE* const file = Open_Readable(name, readMode(binary));
    if (file == nullptr)
        return false;
    if (!holdsOnlyAscii(file) || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    m_file = file;
    m_fileName = name;
    return true;
}

void InputFileTranslator::translateThroughFacade(char const* name, bool binary)
{
    if (openIfAscii(name, binary))
        return;
    auto copy = std::make_unique<KX_TemporaryFile>(m_temporaryDirectory);
    std::FILE* const out = copy->stream("w");
    if (out == nullptr)
        throw KX_TranslateFileOpenException(copy->name());
    bool translated = false;
    {
        streamFILE buffer(out);
        std::ostream stream(&buffer);
        unsigned const intermediate = *KX_International::Intermediate_Encoding;
        translated = intermediate == KX_International::EUC_Japan
                         ? utf8FileToEucJp(name, stream, m_use)
                         : KX_International::Output_File(name, stream, KX_International::UTF_8,
                                                         intermediate);
    }
    if (!closeWritten(out))
        throw KX_TranslateFileOpenException(copy->name());
    if (translated)
        readCopy(std::move(copy), binary);
}

void InputFileTranslator::translateInHouse(char const* name, bool binary)
{
    FileSource source;
    if (!source.Open(xstring(name)))
        return;
    auto copy = std::make_unique<KX_TemporaryFile>(m_temporaryDirectory);
    std::FILE* const out = copy->stream("w");
    FileDestination destination;
    if (destination.Connect(out)) {
        try {
            DoTranslate(source, destination, m_use);
        } catch (...) {
            std::fclose(out);
            throw;
        }
        destination.Disconnect();
    }
    source.Close();
    bool const written = out != nullptr && closeWritten(out) && destination.Good();
    if (!written)
        throw KX_TranslateFileOpenException(copy->name());
    readCopy(std::move(copy), binary);
}

// The translations read files by name: the stream's bytes go into a copy of their own first,
// which is named through its open descriptor, whatever another user does to its name.
void InputFileTranslator::translateStream(std::FILE* file, bool binary)
{
    KX_TemporaryFile raw(m_temporaryDirectory);
    std::FILE* const out = raw.stream("wb");
    if (out == nullptr)
        throw KX_TranslateFileOpenException(raw.name());
    char block[1 << 16];
    std::size_t count;
    bool copied = true;
    while (copied && (count = std::fread(block, 1, sizeof block, file)) > 0)
        copied = std::fwrite(block, 1, count, out) == count;
    if (!closeWritten(out) || !copied || std::ferror(file) != 0)
        throw KX_TranslateFileOpenException(raw.name());
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> const in(raw.stream("rb"), std::fclose);
    if (in == nullptr)
        throw KX_TranslateFileOpenException(raw.name());
    Translate(("/proc/self/fd/" + std::to_string(fileno(in.get()))).c_str(), binary);
}

void InputFileTranslator::Close()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    m_copy.reset();
    m_fileName = "";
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
    m_file = m_copy ? m_copy->stream(readMode(binary))
                    : Open_Readable(m_fileName.c_str(), readMode(binary));
    return m_file;
}
