#pragma once

#include <string_view>

// The CPUs this process may run on: those of its affinity mask (taskset, a container's cpuset),
// or fewer where a CPU quota of its cgroup gives it the time of fewer; at least one. The count of
// the machine's cores says nothing of either.
unsigned U_usableCpuCount();

// The CPUs' worth of time a cgroup quota gives, rounded up: from cgroup v2's cpu.max ("max
// 100000" or "150000 100000") or from cgroup v1's cfs_quota_us and cfs_period_us put one after
// the other ("-1 100000"). 0 for no quota or text that is not one.
unsigned U_cpusOfQuota(std::string_view quota);
