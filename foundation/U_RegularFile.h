#pragma once

#include <sys/types.h>

struct stat;

// Opens a regular file and nothing else, without ever waiting: a pipe, a device or a directory
// named where a result file is expected would hold the run for good or never end, so they are
// refused with EINVAL before anything is read or written. access is O_RDONLY, O_WRONLY or
// O_RDWR, with O_APPEND or O_TRUNC as wanted; with O_CREAT a missing file is made new, but never
// through a symbolic link that points nowhere (refused with ENOENT, as the link's target is
// missing), so that a planted link cannot make the run write where its target points. With
// O_CREAT | O_EXCL only a new file opens (EEXIST for anything at the name); with O_NOFOLLOW a
// link at the name is refused (ELOOP) wherever it points. The descriptor is blocking and
// close-on-exec; -1 with errno set on failure. Where status is given, it receives the status of
// the file opened.
int U_openRegularFile(char const* path, int access, struct stat* status = nullptr);

// The same for a name in the open directory (AT_FDCWD: the current one); a file made new gets
// the permissions the umask leaves of these.
int U_openRegularFileAt(int directory, char const* name, int access, mode_t permissions = 0666);
