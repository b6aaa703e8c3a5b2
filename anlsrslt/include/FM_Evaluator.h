#pragma once

#include <cstddef>

#include "FM_LexToken.h"
#include "FM_ParseInfo.h"

using FM_TokenCursor = FM_TokenVector::const_iterator;

// Conditionals nested deeper than this are reported as a format error.
constexpr int FM_MAX_CONDITIONAL_DEPTH = 64;

// Characters that the repetitions and caret lines of one evaluation may make between them,
// branches not taken included, and that wrapping may insert as line feeds and continuations.
// Their counts, columns and widths come from the diagnostic, and a damaged line or column would
// otherwise ask for gigabytes. The formats the programs use repeat by sub-level only, and no
// caret line or wrapped message a reader can use comes near this. Asking for more is reported
// as a format error.
constexpr size_t FM_MAX_REPEATED_LENGTH = size_t(1) << 24;

// Counts the repeated characters of one evaluation, or of one wrapping, against that limit.
class FM_RepeatBudget {
public:
    // Reserves count copies of a text of the given length; raises FM_ParseException when they
    // would pass the limit.
    void take(size_t length, int count);

private:
    size_t m_used = 0;
};

// Evaluates a sequence of tokens up to the end or to an unmatched "%:" or "%)".
U_String FM_parseTokens(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info);
