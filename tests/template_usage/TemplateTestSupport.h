#pragma once

#include <string>
#include <vector>

namespace tutest {

// The global command line of a product (its bin directory an empty directory), which also
// builds the encoding registry, and the scanner's punctuator table; once per process.
void installProduct(char const* product = "brixpp");

// Empty when the whole document is well-formed XML with its namespaces bound (Qt's parser);
// else the parser's message.
std::string xmlProblem(std::string const& document);

// Empty when xmllint reads every file as well-formed XML ("xmllint --noout"); else what it said.
std::string xmllintProblem(std::vector<std::string> const& files);

std::vector<std::string> splitLines(std::string const& text);

}  // namespace tutest
