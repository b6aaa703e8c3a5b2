/*
 * Takes flock's exclusive lock on a descriptor, retrying calls cut short by a signal. It makes one
 * non-blocking try first. Only when another holder answers EWOULDBLOCK does the waiting variant
 * block. Any other refusal leaves the file unlocked, and it is said on standard error unless the
 * file system has no locks at all.
 */
#include "foundation/U_FileLock.h"

#include "foundation/U_ErrorText.h"
#include "foundation/U_WholeIO.h"

#include <sys/file.h>
#include <cerrno>
#include <cstdio>

namespace {

// What a file system without locks answers: NFS without its lock service gives ENOLCK, others
// (FUSE, some network shares) EOPNOTSUPP.
bool locksUnsupported(int error)
{
    return error == EOPNOTSUPP || error == ENOTSUP || error == ENOLCK;
}

U_FileLockState goOnUnlocked(int error, char const* path)
{
    if (!locksUnsupported(error)) {
        std::fprintf(stderr, "Cannot lock '%s' (%s); going on without the lock.\n", path,
                     U_ErrorText(error).c_str());
        std::fflush(stderr);
    }
    return U_FileLockState::unlocked;
}

int lockFile(int descriptor, int operation)
{
    return U_retryInterrupted([&] { return flock(descriptor, operation); });
}

}  // namespace

U_FileLockState U_tryFileLock(int descriptor, char const* path)
{
    if (lockFile(descriptor, LOCK_EX | LOCK_NB) == 0)
        return U_FileLockState::taken;
    // errno is read right after the failed call. EWOULDBLOCK alone means that a holder exists, and
    // every other errno falls to goOnUnlocked.
    if (errno == EWOULDBLOCK)
        return U_FileLockState::heldElsewhere;
    return goOnUnlocked(errno, path);
}

void U_waitForFileLock(int descriptor, char const* path)
{
    // Both taken and unlocked end here, so the waiting line is printed only when someone really
    // holds the lock.
    if (U_tryFileLock(descriptor, path) != U_FileLockState::heldElsewhere)
        return;
    std::fprintf(stderr, "Waiting for another run to finish with '%s'.\n", path);
    std::fflush(stderr);
    if (lockFile(descriptor, LOCK_EX) != 0)
        goOnUnlocked(errno, path);
}
