#pragma once

#include <string>
#include <vector>

#include "ErrFilesTestSupport.h"

namespace errtest {

// Valid diagnostic files of both formats, written by the program's own writers, with every kind
// of record, parameter and location history.
std::vector<std::string> writtenFiles(xantest::TempDir const& dir);

// What a report does with an accepted file: shows, renders and writes back every record. True
// when the copy reads back with as many diagnostics.
bool rewritesWhole(U_BPtr<M_InputFerrin> const& input, xantest::TempDir const& dir);

}  // namespace errtest
