#pragma once

#include "FilenameProxy.h"
#include "foundation/U_BPtr.h"

#include <string_view>

// Reads the fields of one metric-file record from a view of its line, without copying: words
// separated by white space, quoted tokens, numbers and single characters. A required field
// that is missing or unreadable marks the record failed (ok() false), so that a short or
// damaged record can be skipped whole.
class RecordFields {
public:
    explicit RecordFields(std::string_view line) : m_rest(line) {}

    // The next run of non-blank characters; empty at the end of the line.
    std::string_view word();
    // The same, failing the record when there is none.
    std::string_view requiredWord();
    // A double-quoted text or single-quoted character (optionally after L), quotes and escapes
    // kept; otherwise a word. Only blanks separate it from what came before. Required.
    std::string_view quoted();
    // A file field, quoted or not, as the shared proxy of the file it names. Required: the
    // empty name "" names no file and fails the record, since the model compares the files of
    // its records and the analyser never writes such a field.
    U_BPtr<FilenameProxy> file();
    // A decimal integer word, whole. Required.
    int number();
    // The same, optional: false at the end of the line or for a word that is not a number.
    bool number(int& value);
    // The next non-blank character. Required.
    char letter();
    // The same, optional.
    bool letter(char& value);
    bool atEnd();
    bool ok() const { return m_ok; }

private:
    void skipBlanks();

    std::string_view m_rest;
    bool m_ok = true;
};

// The interned decoded form of an identifier word; null for an empty word.
char const* P_internIdentifierWord(std::string_view word);

// A record skipped as malformed: reported on standard output when the debug keyword is given.
void P_reportBadRecord(char const* debugKeyword, char const* tag, std::string_view line);
