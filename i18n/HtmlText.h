#pragma once

#include "i18n/ExtendedCharEncoding.h"

#include <memory>

// Line feeds become "<BR>" and a line feed, tabs five blanks and a line feed.
std::unique_ptr<char[]> ConvertToHTML(char const* text, ExtendedCharEncoding encoding);

// Byte positions before which a line of text may be broken, keeping closing punctuation and
// small kana off the start of a line and opening brackets off its end; the last entry is the
// text's length. Null with count 0 for a null text.
std::unique_ptr<int[]> GetBreakPoints(char const* text, ExtendedCharEncoding encoding, int& count);
