#pragma once

#include <cstddef>
#include <memory>

#include "foundation/U_String.h"

// A result file the run appends to (the diagnostic or metric file of its cross-module base name,
// or of its one source), open once for the whole run and locked from the opening on: it is
// checked, cut, read and appended through that one descriptor. A file system that keeps flock
// as a per-process POSIX lock (NFS) lets the lock go when any descriptor of the file is closed,
// and one that enforces it (SMB) refuses I/O through any other descriptor: so whatever in the run
// opens the file while it is held is given this one (open, find), and nothing closes it before
// the last owner lets it go.
class M_AppendedFile {
public:
    // The file opened for reading and appending (a missing one is made new) with its lock taken,
    // waiting for another run that holds it; the one the run holds already when it does. Null
    // with errno set when it cannot be opened as a regular file.
    static std::shared_ptr<M_AppendedFile> open(U_String const& path);
    // The file the run holds that the path names, by whatever name; null when it holds none.
    static std::shared_ptr<M_AppendedFile> find(char const* path);

    // Lets the owner's share of the file go; the last share closes it. False when that close
    // failed: a network file system may tell only then that writes were lost.
    static bool letGo(std::shared_ptr<M_AppendedFile>& file);

    explicit M_AppendedFile(int descriptor);
    ~M_AppendedFile();
    M_AppendedFile(M_AppendedFile const&) = delete;
    M_AppendedFile& operator=(M_AppendedFile const&) = delete;

    int descriptor() const { return m_descriptor; }
    // -1 when it cannot be told.
    long long size() const;
    // Reads size bytes at the offset, fewer only at the end of the file; the count read, -1 with
    // errno set on a failure.
    long read(void* bytes, std::size_t size, long long offset) const;
    // Appends all the bytes in as few writes as the system allows; false with errno set on a
    // failure. The caller hands whole lines, so a run cut short leaves no line cut by a buffer.
    bool append(void const* bytes, std::size_t size) const;

private:
    int m_descriptor;
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
};
