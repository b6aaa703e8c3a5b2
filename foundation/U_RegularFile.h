#pragma once

struct stat;

// Opens a regular file and nothing else, without ever waiting: a pipe, a device or a directory
// named where a result file is expected would hold the run for good or never end, so they are
// refused with EINVAL before anything is read or written. access is O_RDONLY, O_WRONLY or
// O_RDWR, with O_APPEND or O_TRUNC as wanted; with O_CREAT a missing file is made new, but never
// through a symbolic link that points nowhere (refused with ENOENT, as the link's target is
// missing), so that a planted link cannot make the run write where its target points. The
// descriptor is blocking and close-on-exec; -1 with errno set on failure. Where status is given,
// it receives the status of the file opened.
int U_openRegularFile(char const* path, int access, struct stat* status = nullptr);

// Takes the exclusive advisory lock (flock) of the open file, held until the descriptor is
// closed. Parallel runs that append to one file (build jobs sharing a cross-module base name)
// take turns this way instead of cutting or interleaving each other's records. When another
// holds the lock, one line on standard error says that this run waits for the named file. A
// file system without such locks leaves the file unlocked.
void U_waitForFileLock(int descriptor, char const* path);
