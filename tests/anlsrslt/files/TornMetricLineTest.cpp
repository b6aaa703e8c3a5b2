#include <fcntl.h>

#include <cerrno>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "files/M_AppendedFile.h"
#include "files/M_TornTail.h"
#include "foundation/U_Exception.h"
#include "support/CauseText.h"
#include "support/DamagedFile.h"
#include "support/TestFiles.h"

namespace {

// The one-byte read of the end of the run's own metric file fails: through a descriptor that can
// append to the file but not read it, or on a failing disk whose read loses its errno (taken for a
// whole read, it once left the line unended for the next record to run on).
TEST(TornMetricLine, AFileWhoseLastByteCannotBeReadEndsTheRunWithTheCause)
{
    xantest::TempDir dir;
    std::string const path = dir.file("proj.met");
    struct Case {
        char const* name;
        int flags;
        bool errnoLost;
        int cause;
    } const cases[] = {
        {"write-only descriptor", O_WRONLY, false, EBADF},
        {"failed read, its errno lost", O_RDWR, true, EIO},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(xantest::writeFile(path, "<MSG> t 1"));
        M_AppendedFile const file(::open(path.c_str(), c.flags | O_APPEND | O_CLOEXEC));
        ASSERT_GE(file.descriptor(), 0);
        std::optional<xantest::DamagedFile> damaged;
        if (c.errnoLost)
            damaged.emplace(path, 0, 0, 0);
        try {
            M_endTornMetricLine(file, path);
            ADD_FAILURE() << "the failed read passed for a whole one";
        } catch (U_StatusException const& e) {
            EXPECT_EQ(e.what(),
                      "Cannot read file: '" + path + "' (" + xantest::causeText(c.cause) + ").");
            EXPECT_EQ(e.getStatus(), 10);
        }
        damaged.reset();
        EXPECT_EQ(xantest::readFile(path), "<MSG> t 1");
    }
}

}  // namespace
