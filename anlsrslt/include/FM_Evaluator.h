#pragma once

#include "FM_LexToken.h"
#include "FM_ParseInfo.h"

using FM_TokenCursor = FM_TokenVector::const_iterator;

// Conditionals nested deeper than this are reported as a format error.
constexpr int FM_MAX_CONDITIONAL_DEPTH = 64;

// Evaluates a sequence of tokens up to the end or to an unmatched "%:" or "%)".
U_String FM_parseTokens(FM_TokenCursor& cursor, FM_TokenCursor const& end, FM_ParseInfo& info);
