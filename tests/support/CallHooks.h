#pragma once

namespace xantest {

// What the code under test asks of the system, seen from a test: its calls of open, unlink,
// fsync, ftruncate, fchown and getrandom come to the hook first, with the call's name and the path
// (for a descriptor, the path it has now; empty for getrandom). The hook answers 0 to let the call
// go on, or an errno with which the call fails without being made. With no hook every call goes
// straight on. For a process of its own (a child), or undone before the test ends.
using CallHook = int (*)(char const* call, char const* path);
void hookCalls(CallHook hook);

}  // namespace xantest
