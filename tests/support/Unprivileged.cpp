#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace xantest {

namespace {

uid_t const nobody = 65534;

bool dropPrivileges()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

}  // namespace

void runUnprivileged(std::function<void()> const& body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    std::fflush(nullptr);
    pid_t const child = ::fork();
    ASSERT_NE(child, -1) << "cannot start a child process";
    if (child == 0) {
        if (!dropPrivileges()) {
            std::fputs("cannot become the user nobody\n", stderr);
            ::_exit(2);
        }
        body();
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged child ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part of the test failed (see above)";
}

void handToUnprivileged(std::string const& path)
{
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0) << "cannot hand " << path << " over";
    }
}

}  // namespace xantest
