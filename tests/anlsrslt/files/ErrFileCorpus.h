#pragma once

#include <string>
#include <vector>

#include "ErrFilesTestSupport.h"

namespace errtest {

// Valid diagnostic files of both formats, written by the program's own writers, with every kind
// of record, parameter and location history.
std::vector<std::string> writtenFiles(xantest::TempDir const& dir);

// A file with the name of what it holds.
struct NamedFile {
    std::string name;
    std::string bytes;
};

// Files of whole records that the reader refuses before their data runs out (a record kind of a
// newer analyser, the newer format's records in a file of the older one, a list parameter in the
// older format, a nesting beyond the reader's limit, a negative length), each with whole records
// after the refused one: no run appending to them may take them for torn.
std::vector<NamedFile> refusedWholeFiles();

// Files whose data runs out inside a record, as a run killed while appending leaves them: at the
// end of the file, and at a text length or a count larger than what is left.
std::vector<NamedFile> tornFiles();

// What a report does with an accepted file: shows, renders and writes back every record. True
// when the copy reads back with as many diagnostics.
bool rewritesWhole(U_BPtr<M_InputFerrin> const& input, xantest::TempDir const& dir);

}  // namespace errtest
