#pragma once

#include "support/TestText.h"

#include <string>
#include <vector>

namespace tutest {

// The global command line of a product (its bin directory an empty directory), which also
// builds the encoding registry, and the scanner's punctuator table; once per process.
void installProduct(char const* product = "brixpp");

using xantest::splitLines;
using xantest::xmllintProblem;
using xantest::xmlProblem;

}  // namespace tutest
