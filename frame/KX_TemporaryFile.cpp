#include "frame/KX_TemporaryFile.h"

#include "frame/KX_FileStat.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

KX_TemporaryFile::KX_TemporaryFile(KX_String const& directory)
{
    U_String name =
        KX_FileStat::join(directory, KX_String::create(U_String("ktlXXXXXXXXXX"))).get();
    int const descriptor = mkstemp(name.data());
    struct stat status;
    if (descriptor < 0)
        return;
    if (fstat(descriptor, &status) != 0) {
        ::unlink(name.c_str());
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    m_name = name;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    m_onFatalSignal.emplace(m_name);
}

KX_TemporaryFile::~KX_TemporaryFile()
{
    if (m_descriptor < 0)
        return;
    struct stat status;
    if (::lstat(m_name.c_str(), &status) == 0 && status.st_dev == m_device &&
        status.st_ino == m_inode)
        ::unlink(m_name.c_str());
    ::close(m_descriptor);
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
