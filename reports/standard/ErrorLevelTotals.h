#pragma once

#include "foundation/U_String.h"

#include <map>
#include <vector>

// Messages per level and file, counted while the diagnostics are read; the level tables of the
// report writer read them after reading.
class ErrorLevelTotals {
public:
    ErrorLevelTotals() = delete;

    // Indexed by level (above 9 counted as 9): file name to the number of its messages.
    static std::map<U_String, int> errlevs[11];

    // The levels that occur in the run, highest first; empty until reading has ended.
    static std::vector<int>& getLevels();
};
