// Both programs in an address space of 100 MB (`ulimit -v 100000`), where they run out of memory
// before the driver's handlers are in place: each ends with the driver's message and status for it,
// not with an uncaught exception. The sanitizer build reserves far more address space than that
// before main and ends an allocation that fails with a report of its own, so the test is skipped
// there; the frame layer's driver tests check the same ending in every build.

#include "support/RunProgram.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string const bin = XAN_SOURCE_DIR "/examples/bin";

TEST(SmallAddressSpace, BothProgramsEndWithTheDriversMessageAndStatus)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build cannot run in a small address space";
#endif
    std::string const outOfMemory =
        "A system allocation exception (: std::bad_alloc) was detected.\n"
        "Please notify Velmora <support@example.com>\n"
        "attaching a code example that causes the problem, if possible.\n";
    for (char const* program :
         {XAN_BINARY_DIR "/reports/standard/quorvex", XAN_BINARY_DIR "/template_usage/tessamor"}) {
        SCOPED_TRACE(program);
        xantest::TempDir dir;
        xantest::writeFile(dir.file("a.c"), "void f(void) {}\n");
        RunRequest request;
        request.program = program;
        request.arguments = {"brixpp", "-cmaf", "proj", "a.c"};
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + dir.path(), "LANG=C",
                               "BRIXPPBIN=" + bin};
        request.directory = dir.path();
        request.addressSpaceLimit = 100000ull << 10;
        RunResult const result = runProgram(request);
        ASSERT_TRUE(result.exited) << "signal " << result.signal << "\n" << result.err;
        EXPECT_EQ(result.status, 19);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, outOfMemory);
    }
}

}  // namespace
