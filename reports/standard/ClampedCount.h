#pragma once

#include <cstdint>
#include <limits>

// A count summed in 64 bits, handed on where 32 bits are all a caller or a report holds: past
// that it says the most it can rather than a wrapped, small figure.
inline unsigned clampedCount(std::uint64_t count)
{
    return count > std::numeric_limits<unsigned>::max() ? std::numeric_limits<unsigned>::max()
                                                        : static_cast<unsigned>(count);
}
