#pragma once

#include <cstdio>

#include "foundation/U_String.h"

// Option files come from users: lines of any length are read whole, and a substituted value of
// any length fits.

// Reads the next line, its line end kept, into the text; a line ending in a backslash and a line
// end is joined with the next one (both removed). False at the end of the file; a read that
// fails ends the run (U_StatusException::cannotRead, under the file's name) rather than cut the
// file short.
bool readLine(U_String& line, FILE* file, U_String const& name);

// Rewrites the text: "$" variables replaced by environment values when substitute is set,
// backslash escapes resolved when escapes is set; with stopAtLineEnd the text ends at its first
// line end, which is dropped.
void translateData(U_String& text, bool stopAtLineEnd, bool substitute, bool escapes);

// Splits an option file into words: "*" comment lines, quotes and backslashes. Its read failures
// are reported under the name of the file.
class C_ConfigFileReader {
public:
    explicit C_ConfigFileReader(U_String name);

    int getChar(FILE* file, bool substitute);
    U_String getNextFileToken(FILE* file, bool substitute);
    int skipWhite(FILE* file, bool substitute);
    void copyToChar(FILE* file, int stop, U_String& word, bool substitute);

    // True when the last getNextFileToken found no word before the end of the file, so that an
    // empty word (a "" in the file, also as its last word) can be told from the end.
    bool atEndOfFile() const { return m_noWord; }

private:
    U_String m_name;
    U_String m_line;
    std::size_t m_position = 0;
    bool m_atEnd = false;
    bool m_noWord = false;
};
