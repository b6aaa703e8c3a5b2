// The exclusive lock of an open file: taken when nobody holds it, found held when another open
// file does, and refused for another reason than a file system without locks only with a word on
// standard error, the caller going on without it.

#include "foundation/U_Descriptor.h"
#include "foundation/U_FileLock.h"
#include "support/CauseText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <cerrno>
#include <string>

namespace {

std::string refusal(std::string const& path)
{
    return "Cannot lock '" + path + "' (" + xantest::causeText(EBADF) +
           "); going on without the lock.\n";
}

TEST(FileLock, TellsATakenAHeldAndARefusedLock)
{
    xantest::TempDir dir;
    std::string const path = dir.file("appended");
    xantest::writeFile(path, "");
    U_Descriptor const first(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    U_Descriptor const second(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    ASSERT_GE(first.get(), 0);
    ASSERT_GE(second.get(), 0);
    struct Case {
        char const* name;
        int descriptor;
        U_FileLockState state;
        std::string err;
    } const cases[] = {
        {"free", first.get(), U_FileLockState::taken, ""},
        {"held by another open file", second.get(), U_FileLockState::heldElsewhere, ""},
        {"not open", -1, U_FileLockState::unlocked, refusal(path)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(U_tryFileLock(c.descriptor, path.c_str()), c.state);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    }
}

TEST(FileLock, WaitingForALockThatCannotBeHadSaysSoAndGoesOn)
{
    testing::internal::CaptureStderr();
    U_waitForFileLock(-1, "appended");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), refusal("appended"));
}

}  // namespace
