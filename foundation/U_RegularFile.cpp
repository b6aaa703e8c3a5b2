#include "foundation/U_RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

// Closes the descriptor and gives -1, with the errno of the failure that made it go.
int closeFailed(int descriptor)
{
    int const error = errno;
    ::close(descriptor);
    errno = error;
    return -1;
}

// O_TRUNC waits for the type check: truncating is harmless only on a regular file.
int openExisting(int directory, char const* name, int access)
{
    int const descriptor = ::openat(
        directory, name, (access & ~(O_CREAT | O_EXCL | O_TRUNC)) | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0)
        return closeFailed(descriptor);
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return closeFailed(descriptor);
    }
    bool const ready = fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0 &&
                       ((access & O_TRUNC) == 0 || ftruncate(descriptor, 0) == 0);
    return ready ? descriptor : closeFailed(descriptor);
}

// O_EXCL makes the file new and fails on any link, a dangling one included.
int createNew(int directory, char const* name, int access, mode_t permissions)
{
    return ::openat(directory, name, (access & ~O_TRUNC) | O_CREAT | O_EXCL | O_CLOEXEC,
                    permissions);
}

}  // namespace

int U_openRegularFileAt(int directory, char const* name, int access, mode_t permissions)
{
    if ((access & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL))
        return createNew(directory, name, access, permissions);
    int const descriptor = openExisting(directory, name, access);
    if (descriptor >= 0 || errno != ENOENT || (access & O_CREAT) == 0)
        return descriptor;
    int const created = createNew(directory, name, access, permissions);
    if (created >= 0 || errno != EEXIST)
        return created;
    // Made by someone else in between, or a link that points nowhere: taken as an existing file
    // if it is a regular one, and the dangling link fails there with ENOENT once more.
    return openExisting(directory, name, access);
}

int U_openRegularFile(char const* path, int access, struct stat* status)
{
    int const descriptor = U_openRegularFileAt(AT_FDCWD, path, access);
    if (descriptor < 0 || status == nullptr || fstat(descriptor, status) == 0)
        return descriptor;
    return closeFailed(descriptor);
}
