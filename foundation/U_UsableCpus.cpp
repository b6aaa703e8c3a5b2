#include "foundation/U_UsableCpus.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string textOf(std::string const& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool readNumber(std::string_view& text, long long& number)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n"), text.size()));
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return error == std::errc();
}

// The process's cgroup in cgroup v2's single hierarchy (the line "0::<path>" of
// /proc/self/cgroup) or in the cgroup v1 hierarchy that holds the cpu controller.
std::string cgroupPath(bool version2)
{
    std::istringstream lines(textOf("/proc/self/cgroup"));
    for (std::string line; std::getline(lines, line);) {
        std::size_t const first = line.find(':');
        std::size_t const second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        // Built by appending: GCC 12 at -O3 takes a text put in front of a substring for
        // overlapping copies (-Wrestrict).
        std::string controllers = ",";
        controllers.append(line, first + 1, second - first - 1);
        controllers += ',';
        if (version2 ? line.compare(0, 3, "0::") == 0
                     : controllers.find(",cpu,") != std::string::npos)
            return line.substr(second + 1);
    }
    return {};
}

// The smallest quota on the way from the process's cgroup up to the hierarchy's root: a parent's
// quota bounds its children. Roots are where the hierarchy is mounted, with or beside the other.
unsigned quotaOnPath(bool version2)
{
    std::string const path = cgroupPath(version2);
    if (path.empty() || path.front() != '/')
        return 0;
    static char const* const roots2[] = {"/sys/fs/cgroup", "/sys/fs/cgroup/unified"};
    static char const* const roots1[] = {"/sys/fs/cgroup/cpu", "/sys/fs/cgroup/cpu,cpuacct"};
    unsigned smallest = 0;
    for (char const* root : version2 ? roots2 : roots1) {
        for (std::string at = path;; at.erase(at.rfind('/'))) {
            std::string const directory = root + at;
            unsigned const cpus =
                version2 ? U_cpusOfQuota(textOf(directory + "/cpu.max"))
                         : U_cpusOfQuota(textOf(directory + "/cpu.cfs_quota_us") + " " +
                                         textOf(directory + "/cpu.cfs_period_us"));
            if (cpus > 0 && (smallest == 0 || cpus < smallest))
                smallest = cpus;
            if (at.empty() || at == "/")
                break;
        }
    }
    return smallest;
}

}  // namespace

unsigned U_cpusOfQuota(std::string_view quota)
{
    long long allowed = 0;
    long long period = 0;
    if (!readNumber(quota, allowed) || !readNumber(quota, period) || allowed <= 0 || period <= 0)
        return 0;
    return static_cast<unsigned>(std::min<long long>((allowed + period - 1) / period, 1 << 20));
}

unsigned U_usableCpuCount()
{
    cpu_set_t mask;
    int const affinity = sched_getaffinity(0, sizeof mask, &mask) == 0 ? CPU_COUNT(&mask) : 0;
    // A mask too large for the set (over 1024 CPUs) is not read: the machine's count stands in.
    unsigned cpus = affinity > 0 ? static_cast<unsigned>(affinity)
                                 : std::max(std::thread::hardware_concurrency(), 1u);
    for (bool const version2 : {true, false}) {
        unsigned const quota = quotaOnPath(version2);
        if (quota > 0)
            cpus = std::min(cpus, quota);
    }
    return cpus;
}
