#pragma once

namespace xantest {

// What the code under test asks of the system, seen from a test: its calls of open, unlink,
// fsync, ftruncate, fchown, fchmod and getrandom come to the hook first, with the call's name and
// the path (for a descriptor, the path it has now; empty for getrandom). The hook answers 0 to let
// the call go on, or an errno with which the call fails without being made. With no hook every
// call goes straight on. For a process of its own (a child), or undone before the test ends.
using CallHook = int (*)(char const* call, char const* path);
void hookCalls(CallHook hook);

// The reads at an offset (pread) of the code under test, answered as a damaged disk would answer
// them: the read hook is given the path of the file read, the offset the read begins at and the
// bytes it would take there (fewer than asked where the file ends), and gives how many of them it
// takes, or -1 for it to fail with the errno the hook leaves: EIO, as the kernel answers reads of a
// file with a bad block, or 0, as an unusual C library may. Undone as hookCalls is.
using ReadHook = long long (*)(char const* path, long long offset, long long available);
void hookReads(ReadHook hook);

}  // namespace xantest
