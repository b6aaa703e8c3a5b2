#include "support/DamagedFile.h"

#include "support/CallHooks.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace xantest {

namespace {

char const variable[] = "XAN_TEST_DAMAGED_FILE";

// Set before the hook is, and left alone while it is: reading threads ask it.
std::string damagedPath;
long long damagedFrom = -1;

// The system names a descriptor's file by its real path.
void damage(std::string const& path, long long from)
{
    damagedPath = std::filesystem::weakly_canonical(path).string();
    damagedFrom = from;
}

long long damagedOffset(char const* path)
{
    std::string_view const read(path);
    bool const inside =
        read == damagedPath || (read.starts_with(damagedPath) && read.size() > damagedPath.size() &&
                                read[damagedPath.size()] == '/');
    return inside ? damagedFrom : -1;
}

}  // namespace

DamagedFile::DamagedFile(std::string const& path, long long from)
{
    damage(path, from);
    hookReads(damagedOffset);
}

DamagedFile::~DamagedFile()
{
    hookReads(nullptr);
}

std::string damagedFileEntry(std::string const& path, long long from)
{
    return std::string(variable) + "=" + std::to_string(from) + " " + path;
}

void damageAsTheEnvironmentSays()
{
    char const* const entry = std::getenv(variable);
    if (entry == nullptr)
        return;
    char* path = nullptr;
    long long const from = std::strtoll(entry, &path, 10);
    damage(path + 1, from);
    hookReads(damagedOffset);
}

}  // namespace xantest
