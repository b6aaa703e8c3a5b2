/*
 * Writes binary record files through an in-memory buffer. The write and R_write encoders only
 * append bytes to that buffer, which reaches the descriptor in one whole write at endRecord, flush
 * or close. A writer either makes its file anew or appends through an M_AppendedFile, which then
 * owns the descriptor. After one write fails, later buffered bytes are dropped and close reports
 * false. Identifiers and file names go out in full once and then by the index the writer's tables
 * give them.
 */
#include "files/R_Writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "files/M_AppendedFile.h"
#include "files/R_Exception.h"
#include "foundation/U_ErrorText.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_WholeIO.h"

U_XPtr<R_WriterData> R_createWriterData()
{
    return U_XPtr<R_WriterData>(new R_WriterData);
}

R_BasicWriter::R_BasicWriter(U_String const& filename) : m_filename(filename) {}

R_BasicWriter::~R_BasicWriter()
{
    if (m_descriptor >= 0 && !m_appended) {
        ::close(m_descriptor);
    }
}

bool R_BasicWriter::open()
{
    // O_TRUNC empties an existing file, so a run that opens rather than appends starts with no
    // records.
    m_descriptor = U_openRegularFile(m_filename.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
    return m_descriptor >= 0;
}

bool R_BasicWriter::append()
{
    m_appended = M_AppendedFile::open(m_filename);
    if (!m_appended) {
        return false;
    }
    m_descriptor = m_appended->descriptor();
    return true;
}

bool R_BasicWriter::close()
{
    if (m_descriptor < 0) {
        return false;
    }
    bool const written = writeBuffered();
    // An appended file's descriptor is handed back to M_AppendedFile rather than closed, since it
    // owns it; both the write and the close must succeed for true.
    bool const closed = m_appended ? M_AppendedFile::letGo(m_appended) : ::close(m_descriptor) == 0;
    if (!closed)
        noteFailure();
    // Cleared so that the destructor closes nothing twice and a second close returns false.
    m_descriptor = -1;
    return written && closed;
}

long long R_BasicWriter::fileSize() const
{
    struct stat status;
    if (m_descriptor < 0 || fstat(m_descriptor, &status) != 0) {
        return -1;
    }
    return status.st_size;
}

bool R_BasicWriter::truncate(long long size) const
{
    // Refused while bytes are buffered, so the cut never falls before bytes that have not gone out
    // yet.
    return m_descriptor >= 0 && m_buffer.empty() && ftruncate(m_descriptor, size) == 0;
}

void R_BasicWriter::write(void const* bytes, int size) const
{
    // A size of zero or less writes nothing, even on a writer that is not open.
    if (size <= 0) {
        return;
    }
    if (m_descriptor < 0) {
        throw R_WritingException();
    }
    m_buffer.append(static_cast<char const*>(bytes), static_cast<std::size_t>(size));
}

void R_BasicWriter::endRecord() const
{
    // Checked only at a record's end, so each write carries whole records: with 1 MiB already
    // gathered, the next endRecord writes it all.
    if (m_buffer.size() >= R_APPEND_SIZE) {
        flush();
    }
}

void R_BasicWriter::flush() const
{
    if (!writeBuffered()) {
        throw R_WritingException(m_filename, m_failure);
    }
}

// Under the lock of the file appended to no other run writes, so its end before the writer's
// first bytes is where its whole records ended before this run's, and where a failed write cuts
// it back to. Should that cut fail too, the failed write is reported all the same, and what the
// writes left stays: the next run cuts of it only a last record whose data runs out.
bool R_BasicWriter::writeBuffered() const
{
    if (!m_failed && !m_buffer.empty()) {
        // Taken once, before the first bytes go out; later flushes keep that first end.
        if (m_appended && m_start < 0)
            m_start = m_appended->size();
        // m_failed stays true, so later calls write nothing and only empty the buffer.
        m_failed = U_writeWhole(m_descriptor, m_buffer.data(), m_buffer.size()) != m_buffer.size();
        if (m_failed)
            noteFailure();
        // m_start is set only for an appended file, so a file made anew is never cut here.
        if (m_failed && m_start >= 0)
            U_retryInterrupted([this] { return ftruncate(m_descriptor, m_start); });
    }
    // Emptied on failure too: those bytes are dropped.
    m_buffer.clear();
    return !m_failed;
}

// The first failure is the one told; one whose errno was lost is a failure all the same.
void R_BasicWriter::noteFailure() const
{
    if (m_failure == 0)
        m_failure = U_FailureCause(errno);
}

R_Writer::R_Writer(U_String const& filename) : R_BasicWriter(filename), m_data(R_createWriterData())
{
}

R_Writer::~R_Writer() = default;

R_WriterData& R_getWriterUtilData(R_Writer const& writer)
{
    return *writer.getData();
}

void R_writeByte(R_BasicWriter const& writer, unsigned char value)
{
    writer.write(&value, 1);
}

void R_writeBool(R_BasicWriter const& writer, bool value)
{
    R_writeByte(writer, value ? 1 : 0);
}

void R_writeInt(R_BasicWriter const& writer, int value)
{
    // Big-endian, most significant byte first: 258 gives 00 00 01 02, and -1 gives FF FF FF FF.
    unsigned int const bits = static_cast<unsigned int>(value);
    unsigned char const bytes[4] = {
        static_cast<unsigned char>(bits >> 24), static_cast<unsigned char>(bits >> 16),
        static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
    writer.write(bytes, 4);
}

void R_writeString(R_BasicWriter const& writer, char const* text, int size)
{
    // A length prefix, then the bytes; an empty text writes only four zero bytes.
    R_writeInt(writer, size);
    writer.write(text, size);
}

void R_writeString(R_BasicWriter const& writer, U_String const& text)
{
    R_writeString(writer, text.data(), static_cast<int>(text.size()));
}

void R_writeString(R_BasicWriter const& writer, char const* text)
{
    R_writeString(writer, text, static_cast<int>(std::strlen(text)));
}

void R_writeIdentifier(R_Writer const& writer, U_Identifier const& identifier)
{
    R_WriterIdentData& table = R_getWriterUtilData(writer).ident;
    // Keyed by the text's pointer: the first identifier met writes 0 and its text, and each later
    // one with that pointer writes only 0.
    auto const [entry, isNew] = table.indices.try_emplace(identifier.c_str(), table.next);
    R_writeInt(writer, entry->second);
    if (isNew) {
        ++table.next;
        // An unset identifier is written as an empty text.
        R_writeString(writer, identifier.isSet() ? identifier.c_str() : "");
    }
}

void R_writeFilename(R_Writer const& writer, U_Filename const& file)
{
    R_WriterFilenameData& table = R_getWriterUtilData(writer).filename;
    // Keyed by the real-path handle, so names sharing a real path share one index.
    auto const [entry, isNew] =
        table.indices.try_emplace(file.getRealPath().getHandle(), table.next);
    R_writeInt(writer, entry->second);
    if (isNew) {
        ++table.next;
        R_writeString(writer, file.getRealPath().str());
        R_writeString(writer, file.getNormalisedName().str());
    }
}
