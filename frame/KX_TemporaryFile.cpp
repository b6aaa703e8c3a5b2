#include "frame/KX_TemporaryFile.h"

#include "foundation/U_FileStat.h"
#include "frame/KX_SentSignalsHeld.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

KX_TemporaryFile::KX_TemporaryFile(U_String const& directory, char const* prefix, Kind kind)
    : m_name(directory)
{
    if (kind == Unnamed)
        makeUnnamed(directory, prefix);
    else
        makeNamed(directory, prefix);
}

void KX_TemporaryFile::makeUnnamed(U_String const& directory, char const* prefix)
{
    m_descriptor =
        ::open(directory.empty() ? "." : directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_descriptor >= 0)
        return;
    U_String name = U_FileStat::join(directory, prefix);
    std::optional<KX_FatalSignalRemoval> removal;
    removal.emplace(name, m_descriptor);
    if (m_descriptor < 0)
        return;
    KX_SentSignalsHeld const held;
    ::unlink(name.c_str());
    removal.reset();
}

void KX_TemporaryFile::makeNamed(U_String const& directory, char const* prefix)
{
    U_String name = U_FileStat::join(directory, prefix);
    int descriptor = -1;
    m_onFatalSignal.emplace(name, descriptor);
    if (descriptor < 0) {
        m_onFatalSignal.reset();
        return;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0) {
        KX_SentSignalsHeld const held;
        ::unlink(name.c_str());
        ::close(descriptor);
        m_onFatalSignal.reset();
        return;
    }
    m_descriptor = descriptor;
    m_name = name;
    m_named = true;
    m_device = status.st_dev;
    m_inode = status.st_ino;
}

KX_TemporaryFile::~KX_TemporaryFile()
{
    if (m_descriptor < 0)
        return;
    if (m_named)
        removeName();
    ::close(m_descriptor);
}

// The name goes, unless another file has taken it, and then its entry for the fatal-signal
// handler: between the two another process may make a file of that name, which a signal must
// not remove.
void KX_TemporaryFile::removeName()
{
    KX_SentSignalsHeld const held;
    struct stat status;
    if (::lstat(m_name.c_str(), &status) == 0 && status.st_dev == m_device &&
        status.st_ino == m_inode)
        ::unlink(m_name.c_str());
    m_onFatalSignal.reset();
}

std::FILE* KX_TemporaryFile::stream(char const* mode) const
{
    if (m_descriptor < 0)
        return nullptr;
    bool const writing = mode[0] == 'w';
    if (writing && ::ftruncate(m_descriptor, 0) != 0)
        return nullptr;
    int const own = ::dup(m_descriptor);
    if (own < 0)
        return nullptr;
    // The duplicate shares the file position with the kept descriptor: every stream starts
    // from the beginning.
    std::FILE* const file = ::lseek(own, 0, SEEK_SET) == 0 ? ::fdopen(own, mode) : nullptr;
    if (file == nullptr)
        ::close(own);
    return file;
}
