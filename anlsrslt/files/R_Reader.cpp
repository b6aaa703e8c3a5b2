/*
 * Reads a binary file front to back through a buffer, from a descriptor opened here, one found
 * through M_AppendedFile, or bytes already in memory. On top of this reader sit decoders for
 * bytes, big-endian integers, length-prefixed strings, and identifiers and filenames that are
 * written once and then referred to by index. Buffer blocks of READ_BUFFER_SIZE are passed between
 * readers through a static spare list. Blocks are fetched by positioned reads at the count of
 * bytes taken. R_checkCount compares claimed counts with the bytes left, so damaged data is
 * refused as a cut-short file before anything is allocated for it. The index tables live in the
 * reader data, so reading has to follow the writer's order.
 */
#include "files/R_Reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "files/M_AppendedFile.h"
#include "files/R_Exception.h"
#include "foundation/U_ErrorText.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_WholeIO.h"

#include <vector>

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

namespace {

// Blocks of READ_BUFFER_SIZE bytes that closed readers gave back.
std::vector<std::unique_ptr<char[]>>& spareBlocks()
{
    // Shared by every reader. A block comes back on close and goes out again on the next open, so
    // the list never holds more blocks than readers were ever open at once.
    static std::vector<std::unique_ptr<char[]>> blocks;
    return blocks;
}

std::unique_ptr<char[]> takeBlock()
{
    std::vector<std::unique_ptr<char[]>>& spare = spareBlocks();
    if (spare.empty()) {
        return std::unique_ptr<char[]>(new char[READ_BUFFER_SIZE]);
    }
    std::unique_ptr<char[]> block = std::move(spare.back());
    spare.pop_back();
    return block;
}

}  // namespace

R_BasicReader::R_BasicReader(U_String const& filename) : m_filename(filename) {}

R_BasicReader::~R_BasicReader()
{
    close();
}

bool R_BasicReader::open()
{
    // Reopening first closes, which returns any held block to the spare list.
    close();
    m_appended = M_AppendedFile::find(m_filename.c_str());
    if (m_appended) {
        // The appended file keeps its descriptor, and close does not call ::close on it.
        m_descriptor = m_appended->descriptor();
        m_size = m_appended->size();
    } else {
        struct stat status {};
        m_descriptor = U_openRegularFile(m_filename.c_str(), O_RDONLY, &status);
        m_size = status.st_size;
    }
    // A failed open holds no buffer and leaves the reader closed.
    if (m_descriptor < 0) {
        return false;
    }
    m_buffer = takeBlock();
    m_capacity = READ_BUFFER_SIZE;
    m_next = m_end = m_buffer.get();
    m_lookedAhead = false;
    m_taken = 0;
    m_ranShort = false;
    m_failure = 0;
    return true;
}

// Blocks are read at the count of bytes taken, never from the descriptor's own offset, which a
// descriptor the run appends through does not keep.
bool R_BasicReader::open(long offset)
{
    if (!open()) {
        return false;
    }
    if (offset < 0) {
        return false;
    }
    // With offset 100, the first refill reads from byte 100 of the file.
    m_taken = static_cast<unsigned long long>(offset);
    return true;
}

void R_BasicReader::openBytes(std::string_view bytes)
{
    close();
    m_inMemory = true;
    // Only read through, never written.
    m_next = const_cast<char*>(bytes.data());
    m_end = m_next + bytes.size();
    m_lookedAhead = false;
    // All bytes count as taken already, and refill returns 0 in memory, so the end of the view is
    // the end of the file.
    m_taken = bytes.size();
    m_ranShort = false;
    m_failure = 0;
    m_size = static_cast<long long>(bytes.size());
}

bool R_BasicReader::close()
{
    if (m_inMemory) {
        m_inMemory = false;
        m_next = m_end = nullptr;
        m_lookedAhead = false;
        return true;
    }
    if (m_descriptor < 0) {
        return false;
    }
    // Reports failure only for a descriptor of its own whose ::close failed.
    bool const closed = m_appended || ::close(m_descriptor) == 0;
    m_appended.reset();
    m_descriptor = -1;
    if (m_buffer) {
        spareBlocks().push_back(std::move(m_buffer));
    }
    m_capacity = 0;
    m_next = m_end = nullptr;
    m_lookedAhead = false;
    return closed;
}

// Returns the bytes added to the buffer, 0 at the end of the file, or -1 on failure with errno
// set.
long R_BasicReader::refill() const
{
    if (m_inMemory) {
        return 0;
    }
    if (m_descriptor < 0) {
        errno = EBADF;
        return -1;
    }
    if (m_next == m_end) {
        // A drained buffer is rewound so the whole block is free again.
        m_next = m_end = m_buffer.get();
    }
    // Asks only for the room after m_end. For example, a 1 MiB block filled to 600 KiB asks for
    // 424 KiB.
    std::size_t const room = m_capacity - static_cast<std::size_t>(m_end - m_buffer.get());
    long long const got = U_readWholeAt(m_descriptor, m_end, room, static_cast<long long>(m_taken));
    if (got > 0) {
        m_end += got;
        m_taken += static_cast<unsigned long long>(got);
    }
    return static_cast<long>(got);
}

// A failure whose errno was lost is a failure all the same.
void R_BasicReader::noteFailure() const
{
    m_failure = U_FailureCause(errno);
}

// Copies what is buffered and refills until size bytes are delivered. For example, 4 bytes wanted
// with 1 held copies 1, refills, then copies 3.
void R_BasicReader::readSlow(unsigned char* bytes, unsigned int size) const
{
    m_lookedAhead = false;
    unsigned long long const wanted = delivered() + size;
    for (;;) {
        std::size_t const held = static_cast<std::size_t>(m_end - m_next);
        std::size_t const piece = held < size ? held : size;
        if (piece > 0) {
            std::memcpy(bytes, m_next, piece);
            m_next += piece;
            bytes += piece;
            size -= static_cast<unsigned int>(piece);
        }
        if (size == 0) {
            return;
        }
        long const got = refill();
        if (got <= 0) {
            // Marks the record as cut short only when the end of the file was reached, not when a
            // read failed, and keeps the offset the read wanted to reach.
            m_ranShort = got == 0;
            m_wantedEnd = wanted;
            if (got < 0)
                noteFailure();
            // errno is left as the end of the file or the failed read left it.
            throw R_ReadingReadException(m_descriptor < 0 && !m_inMemory ? EBADF : errno);
        }
    }
}

void R_BasicReader::skip(unsigned long long size) const
{
    unsigned char scratch[4096];
    while (size > 0) {
        // For example, 10000 bytes are skipped as 4096, 4096 and 1808.
        unsigned int const piece =
            static_cast<unsigned int>(size < sizeof scratch ? size : sizeof scratch);
        read(scratch, piece);
        size -= piece;
    }
}

bool R_BasicReader::eof() const
{
    // Unread bytes in the buffer mean more data. Setting m_lookedAhead makes getPos add one until
    // readSlow clears it.
    if (m_next != m_end) {
        m_lookedAhead = true;
        return false;
    }
    if (m_descriptor < 0 && !m_inMemory) {
        return true;
    }
    long const got = refill();
    if (got > 0) {
        m_lookedAhead = true;
        return false;
    }
    if (got == 0) {
        return true;
    }
    noteFailure();
    // A failure while peeking is reported as the EOF kind.
    throw R_ReadingEOFException(errno);
}

long R_BasicReader::getPos() const
{
    if (m_descriptor < 0 && !m_inMemory) {
        return -1;
    }
    return static_cast<long>(delivered() + (m_lookedAhead ? 1 : 0));
}

long long R_BasicReader::remaining() const
{
    // An unknown size gives -1, and count checks against the rest of the file are then skipped.
    if (m_size < 0) {
        return -1;
    }
    long long const left = m_size - static_cast<long long>(delivered());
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

// m_depth refers to the depth stored in the reader data, which is shared by every level on this
// reader.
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
    // The product is computed in long long so a huge count cannot overflow. For example, 30 bytes
    // left with count 10 and minimum 4 gives 40 > 30, which is refused.
    if (left >= 0 && static_cast<long long>(count) * minItemSize > left) {
        // Records the refusal as a cut-short file whose wanted end is 40 bytes past the current
        // position in that example.
        reader.m_ranShort = true;
        reader.m_wantedEnd = reader.delivered() + static_cast<unsigned long long>(count) *
                                                      static_cast<unsigned long long>(minItemSize);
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
    // Big-endian: bytes 00 00 01 02 give 258, and FF FF FF FF give -1.
    return static_cast<int>((static_cast<unsigned int>(bytes[0]) << 24) |
                            (static_cast<unsigned int>(bytes[1]) << 16) |
                            (static_cast<unsigned int>(bytes[2]) << 8) | bytes[3]);
}

U_String R_readString(R_BasicReader const& reader)
{
    int const size = R_checkCount(reader, R_readInt(reader), 1, "bad text length");
    U_String text;
    // With a known size, the length has already passed the check, so one allocation is enough.
    if (reader.remaining() >= 0) {
        text.resize(static_cast<std::size_t>(size));
        reader.read(text.data(), static_cast<unsigned int>(size));
        return text;
    }
    // With an unknown size, the text grows 1 MiB at a time, so a false 3 GiB length fails at the
    // end of the file after at most one piece more than the file holds.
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
    // An index already in the table refers back to an earlier record. Otherwise the text follows
    // and is appended to the table.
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
    // A new filename carries two texts in this order: the real path, then the normalised name.
    U_String const realPath = R_readString(reader);
    U_String const normalisedName = R_readString(reader);
    U_Filename const file(U_FilenameString::getString(realPath),
                          U_FilenameString::getString(normalisedName));
    table.addObject(file);
    return file;
}
