#include "files/R_Reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "files/R_Exception.h"

namespace {

// Reading buffer of the stream: files reach gigabytes and are read once from start to end.
constexpr std::size_t READ_BUFFER_SIZE = std::size_t(1) << 20;

// A text of unknown size is taken in pieces of this size, so that what is allocated follows
// what the file really holds.
constexpr std::size_t STRING_PIECE = std::size_t(1) << 20;

}  // namespace

U_XPtr<R_ReaderData> R_createReaderData()
{
    return U_XPtr<R_ReaderData>(new R_ReaderData);
}

R_BasicReader::R_BasicReader(U_String const& filename) : m_filename(filename) {}

R_BasicReader::~R_BasicReader()
{
    close();
}

std::FILE* R_openRegularFile(char const* path)
{
    int const descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        errno = EINVAL;
        return nullptr;
    }
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    std::FILE* const file = fdopen(descriptor, "rb");
    if (!file) {
        int const error = errno;
        ::close(descriptor);
        errno = error;
    }
    return file;
}

bool R_BasicReader::open()
{
    m_file = R_openRegularFile(m_filename.c_str());
    if (!m_file) {
        return false;
    }
    struct stat status;
    if (fstat(fileno(m_file), &status) == 0 && S_ISREG(status.st_mode)) {
        m_size = status.st_size;
    }
    // A small file gets a buffer of its own size: most diagnostic files are small.
    std::size_t buffer = READ_BUFFER_SIZE;
    if (m_size >= 0 && static_cast<unsigned long long>(m_size) < buffer) {
        buffer = static_cast<std::size_t>(m_size) < 4096 ? 4096 : static_cast<std::size_t>(m_size);
    }
    std::setvbuf(m_file, nullptr, _IOFBF, buffer);
    m_taken = 0;
    return true;
}

bool R_BasicReader::open(long offset)
{
    if (!open()) {
        return false;
    }
    if (offset < 0 || std::fseek(m_file, offset, SEEK_SET) != 0) {
        return false;
    }
    m_taken = static_cast<unsigned long long>(offset);
    return true;
}

bool R_BasicReader::close()
{
    if (!m_file) {
        return false;
    }
    bool const closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return closed;
}

void R_BasicReader::read(void* buffer, unsigned int size) const
{
    if (size == 0) {
        return;
    }
    unsigned char* bytes = static_cast<unsigned char*>(buffer);
    if (m_lookAheadHeld) {
        bytes[0] = m_lookAhead;
        m_lookAheadHeld = false;
        ++bytes;
        --size;
        if (size == 0) {
            return;
        }
    }
    if (!m_file) {
        throw R_ReadingReadException(EBADF);
    }
    std::size_t const got = std::fread(bytes, 1, size, m_file);
    m_taken += got;
    if (got != size) {
        throw R_ReadingReadException(errno);
    }
}

void R_BasicReader::skip(unsigned long long size) const
{
    unsigned char scratch[4096];
    while (size > 0) {
        unsigned int const piece =
            static_cast<unsigned int>(size < sizeof scratch ? size : sizeof scratch);
        read(scratch, piece);
        size -= piece;
    }
}

bool R_BasicReader::eof() const
{
    if (!m_file) {
        return !m_lookAheadHeld;
    }
    if (std::feof(m_file)) {
        return true;
    }
    if (m_lookAheadHeld) {
        return false;
    }
    int const c = std::fgetc(m_file);
    if (c != EOF) {
        ++m_taken;
        m_lookAhead = static_cast<unsigned char>(c);
        m_lookAheadHeld = true;
        return false;
    }
    if (std::feof(m_file)) {
        return true;
    }
    throw R_ReadingEOFException(errno);
}

long R_BasicReader::getPos() const
{
    return m_file ? std::ftell(m_file) : -1;
}

long long R_BasicReader::remaining() const
{
    if (m_size < 0) {
        return -1;
    }
    long long const left = m_size - static_cast<long long>(m_taken) + (m_lookAheadHeld ? 1 : 0);
    return left < 0 ? 0 : left;
}

R_Reader::R_Reader(U_String const& filename) : R_BasicReader(filename), m_data(R_createReaderData())
{
}

R_Reader::~R_Reader() = default;

void R_Reader::resetData()
{
    m_data->resetData();
}

R_ReaderUtilData& R_getReaderUtilData(R_Reader const& reader)
{
    return *reader.getData();
}

void R_refuse(R_BasicReader const& reader, char const* reason)
{
    throw R_ReadingCorruptException(reader.getFilename(), reason);
}

R_NestingLevel::R_NestingLevel(R_Reader const& reader) : m_depth(R_getReaderUtilData(reader).depth)
{
    if (m_depth >= R_MAX_NESTING) {
        R_refuse(reader, "nesting deeper than 256 levels");
    }
    ++m_depth;
}

R_NestingLevel::~R_NestingLevel()
{
    --m_depth;
}

int R_checkCount(R_BasicReader const& reader, int count, int minItemSize, char const* what)
{
    if (count < 0) {
        R_refuse(reader, what);
    }
    long long const left = reader.remaining();
    if (left >= 0 && static_cast<long long>(count) * minItemSize > left) {
        R_refuse(reader, what);
    }
    return count;
}

unsigned char R_readByte(R_BasicReader const& reader)
{
    unsigned char value;
    reader.read(&value, 1);
    return value;
}

bool R_readBool(R_BasicReader const& reader)
{
    return R_readByte(reader) != 0;
}

int R_readInt(R_BasicReader const& reader)
{
    unsigned char bytes[4];
    reader.read(bytes, 4);
    return static_cast<int>((static_cast<unsigned int>(bytes[0]) << 24) |
                            (static_cast<unsigned int>(bytes[1]) << 16) |
                            (static_cast<unsigned int>(bytes[2]) << 8) | bytes[3]);
}

U_String R_readString(R_BasicReader const& reader)
{
    int const size = R_checkCount(reader, R_readInt(reader), 1, "bad text length");
    U_String text;
    if (reader.remaining() >= 0) {
        text.resize(static_cast<std::size_t>(size));
        reader.read(text.data(), static_cast<unsigned int>(size));
        return text;
    }
    std::size_t left = static_cast<std::size_t>(size);
    while (left > 0) {
        std::size_t const piece = left < STRING_PIECE ? left : STRING_PIECE;
        std::size_t const done = text.size();
        text.resize(done + piece);
        reader.read(text.data() + done, static_cast<unsigned int>(piece));
        left -= piece;
    }
    return text;
}

U_Identifier R_readIdentifier(R_Reader const& reader)
{
    R_ReaderSimpleData<U_Identifier>& table = R_getReaderUtilData(reader).ident;
    int const index = R_readInt(reader);
    if (table.hasObject(index)) {
        return table.getObject(index);
    }
    U_Identifier const identifier = U_getIdentifier(R_readString(reader).c_str());
    table.addObject(identifier);
    return identifier;
}

U_Filename R_readFilename(R_Reader const& reader)
{
    R_ReaderSimpleData<U_Filename>& table = R_getReaderUtilData(reader).filename;
    int const index = R_readInt(reader);
    if (table.hasObject(index)) {
        return table.getObject(index);
    }
    U_String const realPath = R_readString(reader);
    U_String const normalisedName = R_readString(reader);
    U_Filename const file(U_FilenameString::getString(realPath),
                          U_FilenameString::getString(normalisedName));
    table.addObject(file);
    return file;
}
