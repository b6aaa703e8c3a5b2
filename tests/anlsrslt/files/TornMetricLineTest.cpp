#include <fcntl.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "files/M_AppendedFile.h"
#include "files/M_TornTail.h"
#include "foundation/U_Exception.h"
#include "support/CauseText.h"
#include "support/TestFiles.h"

namespace {

// The run's own metric file, held through a descriptor that can append to it but not read it:
// the one-byte read of its end fails as a failing disk's would.
TEST(TornMetricLine, AFileWhoseLastByteCannotBeReadEndsTheRunWithTheCause)
{
    xantest::TempDir dir;
    std::string const path = dir.file("proj.met");
    ASSERT_TRUE(xantest::writeFile(path, "<MSG> t 1"));
    M_AppendedFile const file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    ASSERT_GE(file.descriptor(), 0);
    try {
        M_endTornMetricLine(file, path);
        ADD_FAILURE() << "the failed read passed for a file that cannot be written";
    } catch (U_StatusException const& e) {
        EXPECT_EQ(e.what(),
                  "Cannot read file: '" + path + "' (" + xantest::causeText(EBADF) + ").");
        EXPECT_EQ(e.getStatus(), 10);
    }
    EXPECT_EQ(xantest::readFile(path), "<MSG> t 1");
}

}  // namespace
