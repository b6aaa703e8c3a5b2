#pragma once

#include "FM_LexToken.h"
#include "FM_ParseInfo.h"

using FM_TokenCursor = FM_TokenVector::const_iterator;

// Conditionals nested deeper than this are reported as a format error.
constexpr int FM_MAX_CONDITIONAL_DEPTH = 64;

// Characters that the repetitions and caret lines of one evaluation may make between them,
// branches not taken included. Their counts and columns come from the diagnostic, and a damaged
// line or column would otherwise ask for gigabytes; no report line a reader can use comes near
// this. Asking for more is reported as a format error.
constexpr size_t FM_MAX_REPEATED_LENGTH = size_t(1) << 26;

// Evaluates a sequence of tokens up to the end or to an unmatched "%:" or "%)".
U_String FM_parseTokens(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info);
