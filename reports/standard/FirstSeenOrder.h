#pragma once

#include <cstddef>

// Orders pointers of the model (interned file names, define records) by the order in which the
// report data first met them, so that tables keyed by them come out the same in every run
// rather than in the order of addresses.
std::size_t firstSeenRank(void const* pointer);

struct FirstSeenLess {
    bool operator()(void const* a, void const* b) const
    {
        return a != b && firstSeenRank(a) < firstSeenRank(b);
    }
};
