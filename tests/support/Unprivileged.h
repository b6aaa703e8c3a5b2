#pragma once

#include <functional>
#include <string>

namespace xantest {

// Permission checks never refuse root, so a test of an unreadable file or a read-only directory
// proves nothing when the suite runs as root (as CI does). This runs the body in a child process
// as the user "nobody" when the tests run as root, and directly otherwise; the body's failures
// are printed by the child and fail the calling test. Scratch directories are open to every user
// for this reason; what the body touches must be made before the call.
void runUnprivileged(std::function<void()> const& body);

// Makes the file or directory the property of the user that runUnprivileged's body runs as: the
// user "nobody" when the tests run as root; otherwise it is the caller's already.
void handToUnprivileged(std::string const& path);

}  // namespace xantest
