#pragma once

#include "foundation/U_String.h"

#include <sys/types.h>
#include <atomic>
#include <memory>
#include <string_view>

// The file of one section document while it is written. It is made as a new file beside the
// section's name, created exclusively, so that a link planted under any name in the output
// directory is never followed, and it is renamed over the section's name once complete: a reader
// finds the section as it was or the whole new one, never a part of it.
//
// What is written waits in a buffer that the object owns and never moves, until the buffer is
// full or the file is committed: a write per line made a full run of the general report about
// three times as long. A fatal signal meanwhile would lose it: the signal handler calls
// putOpenInPlace, which writes what the open file holds and renames it over the section's name,
// so the section keeps everything written before the signal.
class SectionFile {
public:
    SectionFile();
    // Puts an open file in place with what it holds, reporting nothing: nothing can be reported
    // from here.
    ~SectionFile();
    SectionFile(SectionFile const&) = delete;
    SectionFile& operator=(SectionFile const&) = delete;

    // Creates the new file for the section at `path`; false when it cannot be created. No file
    // may be open.
    bool create(U_String const& path);
    bool isOpen() const { return m_fd >= 0; }
    // Appends the bytes; they reach the file when the buffer fills, at flush or at commit.
    void write(std::string_view bytes);
    // Hands what the buffer holds to the file.
    void flush();
    // Flushes, closes the file and renames it over the section's name. False when any of it
    // failed: the new file is then removed and whatever the section's name held stays.
    bool commit();

    // For the fatal-signal handler, and safe in it (pwrite and rename only): writes what the
    // open file holds, if a file is open, and renames it over its section's name.
    static void putOpenInPlace();

private:
    U_String m_path;
    U_String m_temporaryPath;
    int m_fd;
    bool m_failed;
    std::unique_ptr<char[]> m_buffer;
    // Bytes of the buffer not yet in the file, and the file offset where the buffer's first byte
    // goes. The signal handler reads both; the order of their updates keeps what it writes
    // correct at any moment: writing the same bytes at the same offset twice does no harm.
    std::atomic<std::size_t> m_used;
    std::atomic<off_t> m_offset;
};
