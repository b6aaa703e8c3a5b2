// The CPUs a run may use: its affinity mask, bounded by a cgroup CPU quota where one is set.

#include "foundation/U_UsableCpus.h"
#include "support/FirstCpuOnly.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <string>

namespace {

TEST(UsableCpus, QuotasGiveTheirCpusRoundedUp)
{
    // The quota and the period are separated by any whitespace, newlines included, and "max" means
    // no quota. A quota divided by its period is rounded up: 150000 / 100000 = 1.5 gives 2, and
    // 50000 / 100000 gives 1. A missing period, a zero, a negative value or a non-number gives 0.
    // In the last case 8000000000 / 1000 is 8000000, which comes back as 1u << 20, so large
    // quotients are held to that bound.
    struct Case {
        char const* text;
        unsigned cpus;
    } const cases[] = {
        {"max 100000\n", 0},
        {"200000 100000\n", 2},
        {"150000 100000", 2},
        {"50000 100000", 1},
        {"-1\n 100000\n", 0},
        {"400000\n 100000\n", 4},
        {"", 0},
        {"100000", 0},
        {"100000 0", 0},
        {"0 100000", 0},
        {"x 100000", 0},
        {"8000000000 1000", 1u << 20},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(U_cpusOfQuota(c.text), c.cpus);
    }
}

TEST(UsableCpus, FollowTheAffinityMask)
{
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    EXPECT_GE(U_usableCpuCount(), 1u);
    // The count may be below the affinity mask's size, as a quota can lower it, but it is never
    // above it.
    EXPECT_LE(U_usableCpuCount(), static_cast<unsigned>(CPU_COUNT(&saved)));
    unsigned onOne = 0;
    {
        // The count is read while the pin is held, and the block ends the pin before the
        // expectation so later tests see the saved mask.
        xantest::FirstCpuOnly const pinned;
        onOne = U_usableCpuCount();
    }
    EXPECT_EQ(onOne, 1u);
}

}  // namespace
