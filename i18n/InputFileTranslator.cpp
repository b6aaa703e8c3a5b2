#include "i18n/InputFileTranslator.h"

#include "foundation/U_ErrorText.h"
#include "foundation/U_Exception.h"
#include "foundation/U_WholeIO.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_TemporaryFile.h"
#include "i18n/CharStreams.h"
#include "i18n/JapaneseConvert.h"
#include "i18n/KX_International.h"
#include "i18n/KX_TranslateException.h"
#include "i18n/ReadableFile.h"
#include "i18n/streamFILE.h"

#include <cerrno>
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

// Reads the file from its start to its end; true when it holds no byte above ASCII, which every
// conversion into the internal encoding gives back as it is. The block serves every file the
// thread checks.
bool holdsOnlyAscii(int descriptor)
{
    constexpr std::size_t blockSize = std::size_t(1) << 20;
    thread_local std::unique_ptr<unsigned char[]> const block(new unsigned char[blockSize]);
    long long offset = 0;
    long long count = 0;
    do {
        count = U_readWholeAt(descriptor, block.get(), blockSize, offset);
        unsigned char seen = 0;
        for (long long i = 0; i < count; ++i)
            seen |= block[i];
        if (seen >= 0x80)
            return false;
        offset += count;
    } while (count == static_cast<long long>(blockSize));
    return count >= 0;
}

}  // namespace

std::FILE* InputFileTranslator::Open(char const* name, bool binary)
{
    if (getEncoding() == eceInvalid)
        throw KX_InvalidEncodingException();
    // Whatever an earlier Open left would otherwise stay open, and its copy on disk, for good.
    Close();
    if (takesBytesAsTheyAre()) {
        m_file = Open_Readable(name, readMode(binary));
        m_fileName = name;
    } else {
        Translate(name, binary);
    }
    return m_file;
}

int InputFileTranslator::Open(int descriptor, char const* name)
{
    if (getEncoding() == eceInvalid)
        throw KX_InvalidEncodingException();
    Close();
    if (takesBytesAsTheyAre() || (getEncoding() == eceUTF && holdsOnlyAscii(descriptor)))
        return descriptor;
    if (int const cause = translate(descriptor); cause != 0)
        throw U_StatusException::cannotRead(name, cause);
    return m_copy->descriptor();
}

// A UTF-8 file of ASCII alone is read as it is: its copy would hold the same bytes. (Not so a
// 7-bit JIS file, whose escapes and characters are ASCII bytes.)
void InputFileTranslator::Translate(char const* name, bool binary)
{
    if (getEncoding() == eceUTF && openIfAscii(name, binary))
        return;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> const in(Open_Readable(name, "rb"),
                                                             std::fclose);
    if (in == nullptr)
        return;
    if (int const cause = translate(::fileno(in.get())); cause != 0)
        throw U_StatusException::cannotRead(name, cause);
    m_file = m_copy->stream(readMode(binary));
    if (m_file == nullptr)
        m_copy.reset();
    else
        m_fileName = name;
}

bool InputFileTranslator::openIfAscii(char const* name, bool binary)
{
    std::FILE* const file = Open_Readable(name, readMode(binary));
    if (file == nullptr)
        return false;
    if (!holdsOnlyAscii(::fileno(file))) {
        std::fclose(file);
        return false;
    }
    m_file = file;
    m_fileName = name;
    return true;
}

int InputFileTranslator::translate(int descriptor)
{
    auto copy = std::make_unique<KX_TemporaryFile>(m_temporaryDirectory.get());
    std::FILE* const out = copy->stream("w");
    if (out == nullptr)
        throw KX_TranslateFileOpenException(copy->name(), errno);
    // The destination keeps the cause of the first failure, of a write or of the closing.
    FileDestination destination;
    destination.Connect(out);
    int readCause = 0;
    int writeCause = 0;
    if (getEncoding() == eceUTF) {
        streamFILE buffer(out);
        std::ostream stream(&buffer);
        errno = 0;
        bool const translated = utf8FileToEucJp(descriptor, stream, m_use);
        // The stream only goes bad on a failed write: its cause is the buffer's.
        writeCause = buffer.cause();
        if (!translated && writeCause == 0)
            readCause = U_FailureCause(errno);
    } else {
        FileSource source;
        source.Open(descriptor);
        try {
            DoTranslate(source, destination, m_use);
        } catch (...) {
            destination.Close();
            throw;
        }
        readCause = source.Cause();
    }
    destination.Close();
    if (writeCause != 0 || !destination.Good())
        throw KX_TranslateFileOpenException(copy->name(),
                                            writeCause != 0 ? writeCause : destination.Cause());
    if (readCause == 0)
        m_copy = std::move(copy);
    return readCause;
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
