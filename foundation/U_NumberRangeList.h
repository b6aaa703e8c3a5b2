#pragma once

#include "foundation/U_String.h"

#include <istream>
#include <vector>

// Reads words such as "3,7-9" into the numbers they name, appended to a vector that is never
// cleared, sorted or de-duplicated here. Malformed numbers read as 0.
class U_NumberRangeList {
public:
    explicit U_NumberRangeList(std::vector<int>& target) : m_target(target) {}

    void parseRangeList(U_String const& text);

private:
    void appendRange(int lower, int upper);

    std::vector<int>& m_target;
};

// Reads one blank-delimited word and parses it when it is not empty.
std::istream& operator>>(std::istream& in, U_NumberRangeList list);
