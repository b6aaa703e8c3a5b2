#pragma once

#include "foundation/U_String.h"

#include <cstdio>
#include <vector>

// The value of a metric-list setting: a JSON list of quoted codes, as the Code Review and
// Quality settings take it.
namespace MetricListValue {

struct Read {
    // Whether the value was read as a JSON array.
    bool array = false;
    // The codes appended to the list.
    unsigned int appended = 0;
};

// Appends the string elements of the JSON list in value to list, in order and as they stand,
// stopping after limit of them; other elements are skipped. A value that the JSON reader rejects
// appends nothing and writes one line on errors, which is flushed; the caller goes on.
Read appendCodes(U_String const& value, std::vector<U_String>& list, unsigned int limit,
                 std::FILE* errors);

}  // namespace MetricListValue
