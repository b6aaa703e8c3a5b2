/*
 * Makes a fresh directory under TMPDIR (or /tmp when that is unset or empty), mounts a 64k tmpfs
 * there and fills it with one file of zeros until writes stop. Each failed step records why in
 * m_unavailable and skips the rest. The destructor undoes only what was done: it unmounts when
 * mounted and removes the directory when one was made.
 */
#include "support/FullFileSystem.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace xantest {

namespace {

// Writes zeros into a new file until the file system refuses more; true when it refused for
// want of space.
bool fillUp(std::string const& path)
{
    int const descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    char const block[4096] = {};
    while (::write(descriptor, block, sizeof block) > 0) {
    }
    // errno is read before close, which may change it.
    bool const full = errno == ENOSPC;
    ::close(descriptor);
    return full;
}

}  // namespace

FullFileSystem::FullFileSystem()
{
    char const* const base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/xan-full-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        m_unavailable = std::string("cannot make a directory: ") + std::strerror(errno);
        return;
    }
    m_path = pattern;
    if (::mount("tmpfs", m_path.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0) {
        m_unavailable =
            std::string("cannot mount a small tmpfs (needs root): ") + std::strerror(errno);
        return;
    }
    m_mounted = true;
    if (!fillUp(file(".filler")))
        m_unavailable = "the small tmpfs did not fill up";
}

FullFileSystem::~FullFileSystem()
{
    // MNT_DETACH detaches the mount at once even if files in it are still open, which leaves the
    // fresh directory beneath it for rmdir.
    if (m_mounted)
        ::umount2(m_path.c_str(), MNT_DETACH);
    if (!m_path.empty())
        ::rmdir(m_path.c_str());
}

}  // namespace xantest
