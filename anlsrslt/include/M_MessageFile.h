#pragma once

#include <istream>
#include <map>

#include "M_MessageTextInfo.h"

// Message number to its entry, ascending.
using M_MessageEntries = std::map<int, M_MessageTextInfo>;

// Reads the lines of one message file into the entries, and its "#define" and "#levelname"
// directives into the group and level-description tables. A number repeated within the stream
// keeps the entry of the lower group level, or of the higher one when severe is set.
void M_readMessageLines(std::istream& in, M_MessageEntries& entries, bool severe);
