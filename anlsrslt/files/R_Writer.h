#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "files/R_Tables.h"
#include "foundation/U_String.h"

// A binary record file being written. Records gather in memory and reach the file in large
// writes of whole records only (see endRecord), so that a run killed while appending leaves at
// most a record cut by the file system, not one cut by a small stdio buffer. A failed write
// stays failed: close then reports it even when the last step succeeded. A file appended to is
// cut back to where the writer's first bytes began when a write fails, so that a run whose write
// failed leaves none of its records, nor a part of one that the next run would take for a torn
// append. When that cut fails too, or only the closing reports the failure (as a network file
// system may), what reached the file stays.
class M_AppendedFile;

// What the writer gathers before it hands the records to the file at the end of the next one, in
// one write. A record (a diagnostic with its texts) is far shorter, so a run killed while it
// appends leaves whole records and then a part of one record of at most this size: a record cut
// by the end of the file that needs more is damage, not a torn append (M_cutTornTail).
inline constexpr std::size_t R_APPEND_SIZE = std::size_t(1) << 20;

class R_BasicWriter {
public:
    explicit R_BasicWriter(U_String const& filename);
    // Closes the file without a word if the owner did not: the owner's close reports.
    ~R_BasicWriter();
    R_BasicWriter(R_BasicWriter const&) = delete;
    R_BasicWriter& operator=(R_BasicWriter const&) = delete;

    // Both refuse what is not a regular file and never create through a dangling link.
    bool open();
    // Appends through the file the run holds locked until the close (M_AppendedFile): another
    // run appending to it first finishes its records.
    bool append();
    // True only when a file was open and everything written, buffered bytes included, reached it.
    bool close();
    // The errno of the first write or close that failed; 0 while none has.
    int failure() const { return m_failure; }
    bool isOpen() const { return m_descriptor >= 0; }
    // The file appended to; null when the writer made its file anew.
    M_AppendedFile const* appendedFile() const { return m_appended.get(); }
    // The size of the open file as the system knows it (bytes still buffered not counted);
    // -1 when it cannot be told.
    long long fileSize() const;
    // Cuts the open file back to size bytes; nothing may be buffered yet.
    bool truncate(long long size) const;
    void write(void const* bytes, int size) const;
    // The caller has written a whole record: a large enough buffer goes to the file now.
    void endRecord() const;
    // Hands everything buffered to the file; R_WritingException, with the name and the cause,
    // when it cannot.
    void flush() const;
    U_String const& getFilename() const { return m_filename; }

private:
    bool writeBuffered() const;
    void noteFailure() const;

    U_String m_filename;
    int m_descriptor = -1;
    // The file appended to, which owns the descriptor then.
    std::shared_ptr<M_AppendedFile> m_appended;
    mutable std::string m_buffer;
    mutable bool m_failed = false;
    mutable int m_failure = 0;
    // The end of the appended file before the writer's first bytes; -1 until they go out.
    mutable long long m_start = -1;
};

// A writer with its index tables, which live exactly as long as the writer.
class R_Writer : public R_BasicWriter {
public:
    explicit R_Writer(U_String const& filename);
    ~R_Writer();

    U_XPtr<R_WriterData> const& getData() const { return m_data; }

private:
    U_XPtr<R_WriterData> m_data;
};

R_WriterData& R_getWriterUtilData(R_Writer const& writer);

void R_writeByte(R_BasicWriter const& writer, unsigned char value);
void R_writeBool(R_BasicWriter const& writer, bool value);
void R_writeInt(R_BasicWriter const& writer, int value);
void R_writeString(R_BasicWriter const& writer, U_String const& text);
void R_writeString(R_BasicWriter const& writer, char const* text);
void R_writeString(R_BasicWriter const& writer, char const* text, int size);
void R_writeIdentifier(R_Writer const& writer, U_Identifier const& identifier);
void R_writeFilename(R_Writer const& writer, U_Filename const& file);
