#pragma once

#include "foundation/U_String.h"

#include <sys/types.h>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

// The file of one section document while it is written. The section is written in place: the
// file of its name is created or emptied, so that an existing one keeps its mode, owner and
// links, and a section the user made read-only is refused. A link planted at the name, dangling
// or not, is refused too and its target never touched.
//
// What is written waits in a buffer that the object owns and never moves, until the buffer is
// full or the file is closed: a write per line made a full run of the general report about
// three times as long. A fatal signal meanwhile would lose it: the signal handler calls
// writeOutOpen, which leaves the open file holding every whole piece written to it, as a write
// after each piece would have left it, and never a part of one.
class SectionFile {
public:
    SectionFile();
    // Closes an open file with what it holds, reporting nothing: nothing can be reported from
    // here.
    ~SectionFile();
    SectionFile(SectionFile const&) = delete;
    SectionFile& operator=(SectionFile const&) = delete;

    // Creates the section's file at `path` or empties the one there; false when that fails or
    // the name holds anything but a regular file. No file may be open.
    bool create(U_String const& path);
    bool isOpen() const { return m_fd >= 0; }
    // Appends the bytes as one piece; they reach the file when the buffer fills or at commit.
    void write(std::string_view bytes);
    // Writes what the buffer holds and closes the file. False when anything written since the
    // file was created did not reach it; the file then ends with the last whole piece that did.
    bool commit();
    // Why the last commit failed: the errno value of the first write or of the close that did.
    int error() const { return m_error; }

    // For the fatal-signal handler, and safe in it (pwrite, fstat and ftruncate only): writes
    // what the open file's buffer holds, if a file is open, and cuts off a piece whose write
    // the signal, a full disk or the file-size limit interrupted.
    static void writeOutOpen();

private:
    void flush();
    void cutAfterFailure(off_t offset, std::size_t written);
    // The end of the last whole piece among the first `written` bytes of the buffer, which go to
    // the file at offset; the last one before the buffer when none of them ends a piece.
    off_t lastWholeEnd(off_t offset, std::size_t written) const;

    int m_fd;
    // 0 until a write fails; nothing is written after that.
    int m_error;
    std::unique_ptr<char[]> m_buffer;
    // A bit for each byte of the buffer, set where a piece ends; and the end of the last whole
    // piece known to be in the file.
    std::unique_ptr<std::uint64_t[]> m_pieceEnds;
    std::atomic<off_t> m_keptEnd;
    // Bytes of the buffer not yet in the file, the file offset where the buffer's first byte
    // goes, and the offset where the last whole piece ends. The signal handler reads them; the
    // order of their updates keeps what it writes correct at any moment: writing the same bytes
    // at the same offset twice does no harm, and the bytes before the end of the last whole
    // piece are always in the file or in the buffer.
    std::atomic<std::size_t> m_used;
    std::atomic<off_t> m_offset;
    std::atomic<off_t> m_wholeEnd;
};
