#pragma once

#include <functional>

namespace xantest {

// Permission checks never refuse root, so a test of an unreadable file or a read-only directory
// proves nothing when the suite runs as root (as CI does). This runs the body in a child process
// as the user "nobody" when the tests run as root, and directly otherwise; the body's failures
// are printed by the child and fail the calling test. Scratch directories are open to every user
// for this reason; what the body touches must be made before the call.
void runUnprivileged(std::function<void()> const& body);

}  // namespace xantest
