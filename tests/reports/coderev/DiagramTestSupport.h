#pragma once

#include "reports/coderev/Function_Struc_Diag.h"

#include <sstream>
#include <string>
#include <vector>

namespace diagramtest {

// One value read from each item of a lightweight list, in list order; the walk moves the list's
// cursor.
template <typename Value, typename List, typename Read>
std::vector<Value> itemValues(List& list, Read read)
{
    std::vector<Value> values;
    list.Reset();
    for (auto* item = list.Current(); item != nullptr; item = list.Next())
        values.push_back(read(*item));
    return values;
}

// The line records as one text, "(x1 y1 x2 y2 style)" each, so that a failure shows them all.
inline std::string describe(std::vector<Function_Struc_Diag::ResultRecord> const& records)
{
    std::ostringstream out;
    for (auto const& r : records)
        out << "(" << r.x1 << " " << r.y1 << " " << r.x2 << " " << r.y2 << " " << r.style << ")";
    return out.str();
}

}  // namespace diagramtest
