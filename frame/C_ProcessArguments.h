#pragma once

#include <istream>

class C_CmdArgs;
class C_OptionBase;
class C_OrphanHandler;
struct C_OptionMapping;

// Reads the stream of option words, one per line, to its end: option words are handed to their
// options, other words to the orphan handler. Command-line errors are written on standard error
// and reading goes on, unless "errorinvalidcfgarg"/"errorinvalidcfgvalue" is on at that moment.
// An exception raised by the stream's buffer (a failing word source) passes through unchanged;
// it never ends the words quietly.
void processArguments(C_CmdArgs& args, std::istream& in, C_OrphanHandler& orphan);

// The option named by the word (the text after the "-"): the longest table name that begins
// the word, case ignored; the first in table order among equal lengths. Null when none matches;
// matchedLength receives the length of the matched name, 0 when none matched.
C_OptionBase* matchArg(C_CmdArgs const& args, char const* word, int& matchedLength,
                       C_OptionMapping* table, int rowCount);
