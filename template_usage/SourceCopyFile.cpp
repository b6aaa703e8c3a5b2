#include "template_usage/SourceCopyFile.h"

#include "foundation/U_Exception.h"
#include "foundation/U_FileLock.h"
#include "foundation/U_FirstFreeName.h"
#include "foundation/U_RandomLetters.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_WholeIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace tessamor {

namespace {

// Every temporary is ".tessamor-copy-" and six letters or digits: the sweep of the next run
// takes nothing else for one.
constexpr std::string_view temporaryPrefix = ".tessamor-copy-";
constexpr std::size_t randomLength = 6;

SourceCopyFile::PlacingHook placingHook = nullptr;

bool isTemporaryName(std::string_view name)
{
    return name.size() == temporaryPrefix.size() + randomLength &&
           name.substr(0, temporaryPrefix.size()) == temporaryPrefix &&
           name.find_first_not_of(U_NAME_LETTERS, temporaryPrefix.size()) == std::string_view::npos;
}

void temporaryName(U_String const& copyPath, U_String& name)
{
    name = copyPath.substr(0, copyPath.rfind('/') + 1);
    name += temporaryPrefix;
    name.append(randomLength, 'X');
    U_randomLetters(name.data() + name.size() - randomLength, randomLength);
}

// The lock is what tells a sweeping run that the temporary's run still lives. Another run may
// open a new temporary before it is locked, lock it first and remove it: the file then has no
// name left, and another name is tried. On a file system without locks nothing is swept.
bool takenBySweep(int fd, U_String const& path)
{
    switch (U_tryFileLock(fd, path.c_str())) {
        case U_FileLockState::heldElsewhere:
            return true;
        case U_FileLockState::unlocked:
            return false;
        case U_FileLockState::taken:
            break;
    }
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_nlink == 0;
}

// The owner keeps reading and writing what the program wrote, whatever the umask took.
bool keepOwnerAccess(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return false;
    mode_t const owner = S_IRUSR | S_IWUSR;
    return (status.st_mode & owner) == owner || ::fchmod(fd, (status.st_mode & 07777) | owner) == 0;
}

// A new temporary that this run holds. A name that another run's sweep took from it is taken
// too (EEXIST); any other failure is the directory's.
int createUnder(U_String const& path, mode_t permissions)
{
    int const fd = U_openRegularFileAt(AT_FDCWD, path.c_str(), O_WRONLY | O_CREAT | O_EXCL,
                                       (permissions & 07777) | S_IRUSR | S_IWUSR);
    if (fd < 0)
        return -1;
    bool const swept = takenBySweep(fd, path);
    if (!swept && keepOwnerAccess(fd))
        return fd;
    int const cause = swept ? EEXIST : errno;
    if (!swept)
        ::unlink(path.c_str());
    ::close(fd);
    errno = cause;
    return -1;
}

int createTemporary(U_String const& copyPath, mode_t permissions, U_String& path)
{
    constexpr int attempts = 100;
    int const fd = U_createFirstFree(
        path, attempts, [&](int, U_String& name) { temporaryName(copyPath, name); },
        [&](U_String const& name) { return createUnder(name, permissions); });
    if (fd < 0)
        path.clear();
    return fd;
}

// Removes the temporary when no live run holds its lock, which is asked for on a descriptor open
// for writing: a file system that keeps the lock per process refuses it on one open for reading.
void removeIfAbandoned(int directory, U_String const& directoryPath, char const* name)
{
    U_Descriptor const fd(U_openRegularFileAt(directory, name, O_WRONLY | O_NOFOLLOW));
    U_String const path = directoryPath + "/" + name;
    if (fd.get() >= 0 && U_tryFileLock(fd.get(), path.c_str()) == U_FileLockState::taken)
        ::unlinkat(directory, name, 0);
}

}  // namespace

SourceCopyFile::SourceCopyFile(U_String copyPath, mode_t permissions)
    : m_copyPath(std::move(copyPath)),
      m_fd(createTemporary(m_copyPath, permissions, m_temporaryPath))
{
    if (m_fd.get() < 0)
        fail();
}

SourceCopyFile::~SourceCopyFile()
{
    if (!m_placed)
        ::unlink(m_temporaryPath.c_str());
}

void SourceCopyFile::write(std::string_view bytes)
{
    if (U_writeWhole(m_fd.get(), bytes.data(), bytes.size()) != bytes.size())
        throw U_StatusException::cannotWrite(m_copyPath, errno);
}

void SourceCopyFile::place()
{
    if (placingHook != nullptr)
        placingHook(m_temporaryPath);
    // Renamed while still locked: a sweeping run never removes a complete copy before it is
    // placed. A copy of an earlier run is replaced whatever its permissions.
    if (::rename(m_temporaryPath.c_str(), m_copyPath.c_str()) != 0)
        fail();
    m_placed = true;
}

void SourceCopyFile::removeAbandoned(U_String const& directory)
{
    DIR* const entries = ::opendir(directory.empty() ? "." : directory.c_str());
    if (entries == nullptr)
        return;
    while (dirent const* entry = ::readdir(entries)) {
        if (isTemporaryName(entry->d_name))
            removeIfAbandoned(::dirfd(entries), directory.empty() ? "." : directory, entry->d_name);
    }
    ::closedir(entries);
}

void SourceCopyFile::setPlacingHook(PlacingHook hook)
{
    placingHook = hook;
}

void SourceCopyFile::fail()
{
    throw U_StatusException::cannotOpen(m_copyPath);
}

}  // namespace tessamor
