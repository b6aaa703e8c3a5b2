#pragma once

namespace xantest {

// From now on, for this process and every program it runs, getrandom fails with error (ENOSYS:
// as on a kernel without it; EPERM: as under a container's filter). It cannot be undone: for a
// child process only. False when the system refused the filter. Safe between fork and exec.
bool refuseRandomBytes(int error);

}  // namespace xantest
