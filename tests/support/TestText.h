#pragma once

#include <string>
#include <vector>

namespace xantest {

// The lines of a text without their line feeds; a last line without one still counts.
std::vector<std::string> splitLines(std::string const& text);

// Empty when a whole document is well-formed XML with its namespaces bound (by Qt's parser);
// otherwise the parser's complaint and its line.
std::string xmlProblem(std::string const& document);

}  // namespace xantest
