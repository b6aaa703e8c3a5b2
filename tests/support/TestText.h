#pragma once

#include <string>
#include <vector>

namespace xantest {

// The lines of a text without their line feeds; a last line without one still counts.
std::vector<std::string> splitLines(std::string const& text);

// Empty when a whole document is well-formed XML with its namespaces bound (by Qt's parser);
// otherwise the parser's complaint and its line.
std::string xmlProblem(std::string const& document);

// Empty when xmllint reads every file as well-formed XML ("xmllint --noout"); else what it said.
std::string xmllintProblem(std::vector<std::string> const& files);

// The text converted by glibc's iconv between the named encodings, empty when iconv has no
// conversion for all of it.
std::string iconvText(std::string const& text, char const* to, char const* from);

// Every occurrence of `from` in the text replaced by `to`.
std::string replaced(std::string text, std::string const& from, std::string const& to);

// Whether iconv converts between the named encodings at all; a test against it skips otherwise.
bool iconvConverts(char const* to, char const* from);

}  // namespace xantest
