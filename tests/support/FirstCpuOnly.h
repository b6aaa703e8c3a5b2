#pragma once

#include <gtest/gtest.h>

#include <sched.h>

namespace xantest {

// While it lives, the process may use only the first of the CPUs it was allowed; the others are
// given back when it goes.
class FirstCpuOnly {
public:
    FirstCpuOnly()
    {
        EXPECT_EQ(sched_getaffinity(0, sizeof m_saved, &m_saved), 0);
        int first = 0;
        while (first < CPU_SETSIZE - 1 && !CPU_ISSET(first, &m_saved))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        EXPECT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    }
    ~FirstCpuOnly() { EXPECT_EQ(sched_setaffinity(0, sizeof m_saved, &m_saved), 0); }
    FirstCpuOnly(FirstCpuOnly const&) = delete;
    FirstCpuOnly& operator=(FirstCpuOnly const&) = delete;

private:
    cpu_set_t m_saved;
};

}  // namespace xantest
