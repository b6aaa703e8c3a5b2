// Only a regular file opens, without waiting on a pipe, and a file is made new only where nothing
// is: a link that points nowhere is refused, as its target is missing, rather than followed.

#include "foundation/U_Descriptor.h"
#include "foundation/U_RegularFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <string>

namespace {

TEST(RegularFile, OpensOnlyARegularFile)
{
    xantest::TempDir dir;
    xantest::writeFile(dir.file("plain"), "12345");
    // The FIFO, the directory and the dangling link each test a refusal; the link points at a name
    // that is never made.
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directories(dir.file("directory"));
    ASSERT_EQ(symlink(dir.file("nowhere").c_str(), dir.file("dangling").c_str()), 0);
    struct Case {
        char const* name;
        int access;
        int error;
    } const cases[] = {
        {"plain", O_RDONLY, 0},
        {"plain", O_WRONLY | O_APPEND, 0},
        {"pipe", O_RDONLY, EINVAL},
        {"directory", O_RDONLY, EINVAL},
        {"missing", O_RDONLY, ENOENT},
        {"dangling", O_RDONLY, ENOENT},
        {"dangling", O_WRONLY | O_CREAT | O_TRUNC, ENOENT},
        {"dangling", O_WRONLY | O_CREAT | O_APPEND, ENOENT},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.access));
        // errno is cleared so that a refused case checks only the error set by this call.
        errno = 0;
        struct stat status {};
        // Returns -1 when the file is refused, with errno giving the reason, and fills status when
        // it opens.
        U_Descriptor const file(U_openRegularFile(dir.file(c.name).c_str(), c.access, &status));
        if (c.error != 0) {
            EXPECT_EQ(file.get(), -1);
            EXPECT_EQ(errno, c.error);
            continue;
        }
        ASSERT_GE(file.get(), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_size, 5);
        // The opened descriptor is blocking and has close-on-exec set.
        EXPECT_EQ(fcntl(file.get(), F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(fcntl(file.get(), F_GETFD) & FD_CLOEXEC, 0);
    }
    // Creating through the dangling link would have made its target, so the target's absence shows
    // the link was not followed.
    EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
}

TEST(RegularFile, MakesAMissingFileNew)
{
    xantest::TempDir dir;
    struct stat status {};
    U_Descriptor const file(
        U_openRegularFile(dir.file("new").c_str(), O_WRONLY | O_CREAT | O_TRUNC, &status));
    ASSERT_GE(file.get(), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    // A newly made file reports size 0 in the status filled in by the call.
    EXPECT_EQ(status.st_size, 0);
}

}  // namespace
