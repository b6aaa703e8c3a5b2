#pragma once

#include <functional>
#include <string>
#include <vector>

namespace xantest {

// Permission checks never refuse root, so a test of an unreadable file or a read-only directory
// proves nothing when the suite runs as root (as CI does). This runs the body in a child process
// as the user "nobody" when the tests run as root, and directly otherwise; the body's failures
// are printed by the child and fail the calling test. Scratch directories are open to every user
// for this reason; what the body touches must be made before the call.
void runUnprivileged(std::function<void()> const& body);

// As above, for a body that runs these programs through runProgram. A clone inside a directory
// that other users cannot enter (a home directory of mode 0700) keeps the user "nobody" out of
// the build tree: the body then runs a copy of each program it cannot reach, made by root in a
// scratch directory of mode 0755 and kept for the rest of the test process.
void runUnprivileged(std::vector<std::string> const& programs, std::function<void()> const& body);

// The path at which runProgram starts the program: the program's own, or the copy that
// runUnprivileged made of it.
std::string const& pathToRun(std::string const& program);

// Makes the file or directory the property of the user that runUnprivileged's body runs as: the
// user "nobody" when the tests run as root; otherwise it is the caller's already.
void handToUnprivileged(std::string const& path);

}  // namespace xantest
