#pragma once

namespace xantest {

// From now on, for this process and every program it runs, opening with O_TMPFILE fails with
// EOPNOTSUPP, as on a file system that cannot make unnamed files, so that the programs' named
// fallback is what runs. It cannot be undone: for a child process only. False when the system
// refused the filter. Safe between fork and exec.
bool refuseUnnamedFiles();

}  // namespace xantest
