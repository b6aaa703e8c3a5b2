#pragma once

#include "i18n/TextCharacters.h"

#include <cstddef>
#include <string_view>

// The position of the quote that closes a string or character literal whose text goes on at the
// start of `text` (the rest of a line, from a character on), npos when the text ends first. A
// backslash escapes the character after it, and after a backslash that ends the text the first
// character of the next: `escaped` says whether the first character of the text is escaped, and
// is left saying whether the first of the next text is. The text is searched for quotes and
// backslashes rather than walked, so that a long literal is passed over at once; a Shift_JIS
// trail byte 0x5C is no backslash.
std::size_t closingQuote(std::string_view text, char quote, bool& escaped,
                         TextCharacters const& characters);
