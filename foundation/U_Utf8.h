#pragma once

#include <cstddef>
#include <string_view>

// The code point of the well-formed UTF-8 sequence at the start of the text and its length; 0
// when the text does not start with one (an overlong form, a surrogate, a cut sequence).
std::size_t decodeUtf8(std::string_view text, char32_t& code);

// True when no byte of the text is above 0x7F: such text reads the same in every encoding the
// run knows, so it needs no conversion.
bool isAsciiText(std::string_view text);
