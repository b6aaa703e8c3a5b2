#include "support/DamagedFile.h"

#include "support/CallHooks.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace xantest {

namespace {

char const variable[] = "XAN_TEST_DAMAGED_FILE";

// Set before the hook is installed and never while it is: reading threads read them.
std::string damagedPath;
long long damagedFrom = -1;
long long readBeforeDamage = 0;
int damagedError = EIO;
std::atomic<long long> readSoFar{0};

bool isDamaged(std::string_view read)
{
    return read == damagedPath ||
           (read.starts_with(damagedPath) && read.size() > damagedPath.size() &&
            read[damagedPath.size()] == '/');
}

long long damagedRead(char const* path, long long offset, long long available)
{
    if (!isDamaged(path))
        return available;
    // A read that the damage would not yet have met takes up to where it shows; where it shows
    // under the run, the read at the end of the file still finds the end.
    if (long long const before = readBeforeDamage - readSoFar;
        before > 0 || (readBeforeDamage > 0 && available == 0)) {
        long long const taken = std::min(available, before);
        readSoFar += taken;
        return taken;
    }
    if (offset < damagedFrom)
        return std::min(available, damagedFrom - offset);
    errno = damagedError;
    return -1;
}

// The system names a descriptor's file by its real path.
void damage(std::string const& path, long long from, long long readFirst, int error)
{
    damagedPath = std::filesystem::weakly_canonical(path).string();
    damagedFrom = from;
    readBeforeDamage = readFirst;
    damagedError = error;
    readSoFar = 0;
    hookReads(damagedRead);
}

}  // namespace

DamagedFile::DamagedFile(std::string const& path, long long from, long long readFirst, int error)
{
    damage(path, from, readFirst, error);
}

DamagedFile::~DamagedFile()
{
    hookReads(nullptr);
}

std::string damagedFileEntry(std::string const& path, long long from, long long readFirst)
{
    return std::string(variable) + "=" + std::to_string(from) + " " + std::to_string(readFirst) +
           " " + path;
}

void damageAsTheEnvironmentSays()
{
    char const* const entry = std::getenv(variable);
    if (entry == nullptr)
        return;
    char* rest = nullptr;
    long long const from = std::strtoll(entry, &rest, 10);
    long long const readFirst = std::strtoll(rest, &rest, 10);
    damage(rest + 1, from, readFirst, EIO);
}

}  // namespace xantest
