/*
 * Implements the byte sources and destinations that a translation reads and writes: a file read in
 * 64 KiB blocks through a descriptor, a file written through a stdio stream, and a string on
 * either side. Sources hand out one byte at a time with Get, giving -1 at the end, and UnGet steps
 * back over the last byte. Both kinds record the first failure as an errno value, which Cause
 * reports once Good turns false.
 */
#include "i18n/CharStreams.h"

#include "foundation/U_ErrorText.h"
#include "foundation/U_WholeIO.h"
#include "i18n/ReadableFile.h"

#include <cerrno>
#include <cstdio>

Source::~Source() = default;
void Source::Close() {}

Destination::~Destination() = default;
void Destination::Close() const {}

namespace {

constexpr std::size_t sourceBlockSize = std::size_t(1) << 16;

}  // namespace

FileSource::~FileSource()
{
    Close();
}

bool FileSource::Open(xstring name)
{
    Close();
    std::FILE* const file = Open_Readable(name.c_str(), "r");
    if (file == nullptr)
        return false;
    m_owned = file;
    // When the descriptor cannot be taken, the stream just opened is closed again and false is
    // returned.
    return Open(::fileno(file)) || (Close(), false);
}

bool FileSource::Open(int descriptor)
{
    // Opening the descriptor already held restarts it from offset zero, without closing the stream
    // that owns it.
    if (m_descriptor >= 0 && descriptor != m_descriptor)
        Close();
    if (descriptor < 0)
        return false;
    // The block is made once and kept across later opens and closes.
    if (!m_block)
        m_block = std::make_unique_for_overwrite<unsigned char[]>(sourceBlockSize);
    m_descriptor = descriptor;
    m_offset = 0;
    m_next = m_end = 0;
    m_atEnd = false;
    m_cause = 0;
    return true;
}

void FileSource::Close()
{
    m_atEnd = true;
    m_descriptor = -1;
    m_next = m_end = 0;
    if (m_owned != nullptr) {
        std::fclose(m_owned);
        m_owned = nullptr;
    }
}

// Reads the next block; false at the end of the file or on a failure, which ends it too.
bool FileSource::refill()
{
    // The offset is kept here and advanced by each block read; it is where the next block is asked
    // for.
    long long const got = U_readWholeAt(m_descriptor, m_block.get(), sourceBlockSize, m_offset);
    if (got < 0)
        m_cause = U_FailureCause(errno);
    if (got <= 0)
        return false;
    m_offset += got;
    m_next = 0;
    m_end = static_cast<std::size_t>(got);
    return true;
}

int FileSource::Get()
{
    errno = 0;
    if (m_atEnd)
        return -1;
    // m_atEnd stays set after the end or a failure, so later calls return -1 without reading
    // again, until UnGet clears it.
    if (m_next == m_end && !refill()) {
        m_atEnd = true;
        return -1;
    }
    return m_block[m_next++];
}

// The byte given back is the one last taken, so it is still in the block.
void FileSource::UnGet(char c)
{
    // Right after a new block is read, or before any read, there is no earlier byte in the block,
    // so the call does nothing.
    if (m_descriptor < 0 || m_next == 0)
        return;
    m_block[--m_next] = static_cast<unsigned char>(c);
    m_atEnd = false;
}

bool FileSource::Good() const
{
    return m_cause == 0;
}

int FileSource::Cause() const
{
    return m_cause;
}

FileDestination::~FileDestination()
{
    // Only a file this object opened is closed here; Close itself closes any file held, including
    // one given to Connect.
    if (m_owned)
        Close();
}

bool FileDestination::Open(xstring name)
{
    m_file = std::fopen(name.c_str(), "w");
    m_owned = m_file != nullptr;
    m_failed = false;
    m_cause = 0;
    if (m_file == nullptr)
        fail(errno);
    return m_file != nullptr;
}

bool FileDestination::Connect(std::FILE* file)
{
    m_file = file;
    m_owned = false;
    m_failed = file == nullptr;
    m_cause = 0;
    return file != nullptr;
}

void FileDestination::Disconnect() const
{
    if (m_file != nullptr && std::ferror(m_file))
        m_failed = true;
    m_file = nullptr;
}

void FileDestination::Close() const
{
    if (m_file == nullptr)
        return;
    int cause = 0;
    if (!closeWritten(m_file, cause))
        fail(cause);
    m_file = nullptr;
    m_owned = false;
}

void FileDestination::PutInt(int value)
{
    if (std::fwrite(&value, sizeof value, 1, m_file) != 1)
        fail(errno);
}

void FileDestination::PutChar(int c)
{
    if (std::fputc(c & 0xFF, m_file) == EOF)
        fail(errno);
}

void FileDestination::PutString(xstring text)
{
    // An EOF for empty text is not counted as a failure.
    if (std::fputs(text.c_str(), m_file) == EOF && text.length() > 0)
        fail(errno);
}

bool FileDestination::Good() const
{
    return !m_failed;
}

int FileDestination::Cause() const
{
    return m_cause;
}

// The first failure is the one to report: the translation reads on after it, and every read
// clears errno.
void FileDestination::fail(int cause) const
{
    if (!m_failed)
        m_cause = cause;
    m_failed = true;
}

bool closeWritten(std::FILE* file, int& cause)
{
    // An error flagged during writing fails the result even when fclose succeeds, and in that case
    // cause stays 0.
    bool const written = std::ferror(file) == 0;
    cause = std::fclose(file) == 0 ? 0 : errno;
    return written && cause == 0;
}

bool StringSource::Open(xstring text)
{
    m_text.assign(text);
    m_position = 0;
    return true;
}

void StringSource::Close()
{
    m_text = "";
}

int StringSource::Get()
{
    if (m_position >= m_text.length())
        return -1;
    auto const c = static_cast<unsigned char>(m_text.c_str()[m_position]);
    // A NUL byte ends the text just as the end of the string does, even when more bytes follow it.
    if (c == 0)
        return -1;
    ++m_position;
    return c;
}

// The byte is not stored: the position only steps back over the byte already in the text.
void StringSource::UnGet(char)
{
    if (m_position > 0)
        --m_position;
}

bool StringDestination::Open(xstring text)
{
    m_text.assign(text);
    return true;
}

void StringDestination::Close() const {}

void StringDestination::PutInt(int) {}

void StringDestination::PutChar(int c)
{
    m_text += static_cast<char>(static_cast<signed char>(c & 0xFF));
}

void StringDestination::PutString(xstring text)
{
    m_text.append(text);
}

xstring const& StringDestination::Result() const
{
    return m_text;
}
