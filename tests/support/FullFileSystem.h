#pragma once

#include <string>

namespace xantest {

// A small file system of its own (tmpfs) mounted on a fresh directory and filled up, so that
// every byte written into a file there fails with ENOSPC while new, empty files can still be
// made: a full disk as a run meets it, with real regular files. Mounting needs root; without it
// (or without tmpfs) the object says why, and the test skips.
class FullFileSystem {
public:
    FullFileSystem();
    ~FullFileSystem();
    FullFileSystem(FullFileSystem const&) = delete;
    FullFileSystem& operator=(FullFileSystem const&) = delete;

    // Empty when the file system is mounted and full; else why it is not.
    std::string const& unavailable() const { return m_unavailable; }
    std::string const& path() const { return m_path; }
    std::string file(std::string const& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
    std::string m_unavailable;
    bool m_mounted = false;
};

}  // namespace xantest
