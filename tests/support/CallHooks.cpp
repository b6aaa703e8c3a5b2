// Defines the C library's functions in the test executable, which the code under test (linked in
// statically) calls in their place; each then makes the system call itself. A hook can thus make
// a call fail, or do something at the very moment of the call, as another process or a faulty
// disk would.

#include "support/CallHooks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace {

std::atomic<xantest::CallHook> hook{nullptr};
std::atomic<xantest::ReadHook> readHook{nullptr};

using Path = char[4096];

// The path the descriptor has now; empty when the system does not say.
void pathOf(int descriptor, Path& path)
{
    char link[32];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    ssize_t const size = ::readlink(link, path, sizeof path - 1);
    path[size > 0 ? size : 0] = '\0';
}

// 0 to go on; otherwise the call fails with the hook's errno.
int refusal(char const* call, char const* path)
{
    xantest::CallHook const current = hook.load();
    int const error = current != nullptr ? current(call, path) : 0;
    if (error != 0)
        errno = error;
    return error;
}

int refusal(char const* call, int descriptor)
{
    if (hook.load() == nullptr)
        return 0;
    Path path;
    pathOf(descriptor, path);
    return refusal(call, path);
}

// The bytes a read of count at the offset would take.
long long availableAt(int descriptor, size_t count, off_t offset)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || status.st_size <= offset)
        return 0;
    return std::min(static_cast<long long>(count), static_cast<long long>(status.st_size - offset));
}

ssize_t preadWithHook(int descriptor, void* bytes, size_t count, off_t offset)
{
    if (xantest::ReadHook const current = readHook.load(); current != nullptr) {
        Path path;
        pathOf(descriptor, path);
        long long const available = availableAt(descriptor, count, offset);
        long long const taken = current(path, offset, available);
        if (taken < 0)
            return -1;
        // A read the hook leaves whole is made as it was asked.
        if (taken < available)
            count = static_cast<size_t>(taken);
    }
    return ::syscall(SYS_pread64, descriptor, bytes, count, offset);
}

int openWithHook(char const* path, int flags, std::va_list arguments)
{
    mode_t const mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(arguments, mode_t) : 0;
    if (refusal("open", path) != 0)
        return -1;
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

}  // namespace

namespace xantest {

void hookCalls(CallHook newHook)
{
    hook.store(newHook);
}

void hookReads(ReadHook newHook)
{
    readHook.store(newHook);
}

}  // namespace xantest

extern "C" {

int open(char const* path, int flags, ...)
{
    std::va_list arguments;
    va_start(arguments, flags);
    int const descriptor = openWithHook(path, flags, arguments);
    va_end(arguments);
    return descriptor;
}

int open64(char const* path, int flags, ...)
{
    std::va_list arguments;
    va_start(arguments, flags);
    int const descriptor = openWithHook(path, flags, arguments);
    va_end(arguments);
    return descriptor;
}

int unlink(char const* path)
{
    if (refusal("unlink", path) != 0)
        return -1;
    return static_cast<int>(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

int fsync(int descriptor)
{
    if (refusal("fsync", descriptor) != 0)
        return -1;
    return static_cast<int>(::syscall(SYS_fsync, descriptor));
}

int ftruncate(int descriptor, off_t length)
{
    if (refusal("ftruncate", descriptor) != 0)
        return -1;
    return static_cast<int>(::syscall(SYS_ftruncate, descriptor, length));
}

ssize_t pread(int descriptor, void* bytes, size_t count, off_t offset)
{
    return preadWithHook(descriptor, bytes, count, offset);
}

ssize_t pread64(int descriptor, void* bytes, size_t count, off_t offset)
{
    return preadWithHook(descriptor, bytes, count, offset);
}

int fchown(int descriptor, uid_t owner, gid_t group)
{
    if (refusal("fchown", descriptor) != 0)
        return -1;
    return static_cast<int>(::syscall(SYS_fchown, descriptor, owner, group));
}

int fchmod(int descriptor, mode_t mode)
{
    if (refusal("fchmod", descriptor) != 0)
        return -1;
    return static_cast<int>(::syscall(SYS_fchmod, descriptor, mode));
}

ssize_t getrandom(void* bytes, size_t count, unsigned flags)
{
    if (refusal("getrandom", "") != 0)
        return -1;
    return ::syscall(SYS_getrandom, bytes, count, flags);
}

}  // extern "C"
