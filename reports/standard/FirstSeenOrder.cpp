#include "reports/standard/FirstSeenOrder.h"

#include <unordered_map>

std::size_t firstSeenRank(void const* pointer)
{
    static std::unordered_map<void const*, std::size_t> ranks;
    return ranks.try_emplace(pointer, ranks.size()).first->second;
}
