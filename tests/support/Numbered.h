#pragma once

#include <string>

namespace xantest {

// The prefix followed by the number in decimal ("n" and 7 give "n7"). Built by appending: g++ 12
// warns (-Wstringop-overflow, -Wrestrict) of a literal put before a temporary string.
inline std::string numbered(std::string prefix, long long number)
{
    return prefix.append(std::to_string(number));
}

}  // namespace xantest
