#pragma once

#include <string>
#include <utility>
#include <vector>

namespace scannertest {

// The punctuator table, built once for the whole executable as the program builds it at start-up.
void ensureLexTable();

using TokenList = std::vector<std::pair<std::string, int>>;
// The lexer's tokens of a line paired with their columns.
TokenList lex(std::string const& line);

}  // namespace scannertest
