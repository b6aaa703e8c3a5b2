#include "Unprivileged.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace xantest {

namespace {

uid_t const nobody = 65534;

bool dropPrivileges()
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
}

// Whether the user "nobody" may execute the file, every directory on its path included: asked
// of the system by a child process that has become that user.
bool reachableByNobody(std::string const& program)
{
    pid_t const child = ::fork();
    if (child == 0)
        ::_exit(dropPrivileges() && ::access(program.c_str(), X_OK) == 0 ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// The programs that runUnprivileged's body runs from a copy, by their own paths.
std::map<std::string, std::string>& copies()
{
    static std::map<std::string, std::string> paths;
    return paths;
}

// The programs are linked against system libraries only, the sanitizers' runtimes included, so
// the copy alone runs. Readable as well as executable: a program the user may not read runs
// without leave to be traced, and the leak checker of the sanitizer build traces the program's
// own threads.
void copyForNobody(std::string const& program)
{
    if (copies().count(program) != 0 || reachableByNobody(program))
        return;
    static TempDir const scratch;
    std::string const copy =
        scratch.file(std::to_string(copies().size()) + "-" + fs::path(program).filename().string());
    std::error_code error;
    fs::copy_file(program, copy, error);
    ASSERT_FALSE(error) << "cannot copy " << program << ": " << error.message();
    fs::permissions(copy,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    ASSERT_FALSE(error) << "cannot open " << copy << " to every user: " << error.message();
    copies()[program] = copy;
}

}  // namespace

void runUnprivileged(std::function<void()> const& body)
{
    runUnprivileged({}, body);
}

void runUnprivileged(std::vector<std::string> const& programs, std::function<void()> const& body)
{
    if (::geteuid() != 0) {
        body();
        return;
    }
    for (std::string const& program : programs) {
        copyForNobody(program);
        if (::testing::Test::HasFatalFailure())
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

std::string const& pathToRun(std::string const& program)
{
    auto const copy = copies().find(program);
    return copy == copies().end() ? program : copy->second;
}

void handToUnprivileged(std::string const& path)
{
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0) << "cannot hand " << path << " over";
    }
}

}  // namespace xantest
