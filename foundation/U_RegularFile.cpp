#include "foundation/U_RegularFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace {

// O_TRUNC waits for the type check: truncating is harmless only on a regular file.
int openExisting(char const* path, int access)
{
    int const descriptor = ::open(path, (access & ~(O_CREAT | O_TRUNC)) | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        errno = EINVAL;
        return -1;
    }
    bool const ready = fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0 &&
                       ((access & O_TRUNC) == 0 || ftruncate(descriptor, 0) == 0);
    if (!ready) {
        int const error = errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

int openRegular(char const* path, int access)
{
    int const descriptor = openExisting(path, access);
    if (descriptor >= 0 || errno != ENOENT || (access & O_CREAT) == 0)
        return descriptor;
    // O_EXCL makes the file new and fails on any link, a dangling one included.
    int const created = ::open(path, (access & ~O_TRUNC) | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (created >= 0 || errno != EEXIST)
        return created;
    // Made by someone else in between, or a link that points nowhere: taken as an existing file
    // if it is a regular one, and the dangling link fails there with ENOENT once more.
    return openExisting(path, access);
}

}  // namespace

int U_openRegularFile(char const* path, int access, struct stat* status)
{
    int const descriptor = openRegular(path, access);
    if (descriptor < 0 || status == nullptr || fstat(descriptor, status) == 0)
        return descriptor;
    int const error = errno;
    ::close(descriptor);
    errno = error;
    return -1;
}

void U_waitForFileLock(int descriptor, char const* path)
{
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return;
    std::fprintf(stderr, "Waiting for another run to finish with '%s'.\n", path);
    std::fflush(stderr);
    while (flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
    }
}
