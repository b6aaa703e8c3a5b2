#pragma once

#include <cstddef>
#include <string_view>

// The code point of the well-formed UTF-8 sequence at the start of the text and its length; 0
// when the text does not start with one (an overlong form, a surrogate, a cut sequence).
std::size_t decodeUtf8(std::string_view text, char32_t& code);

// The length of the text's longest start that holds no byte above 0x7F, found eight bytes at a
// time: names and metric files are mostly ASCII between their other characters.
std::size_t asciiLength(std::string_view text);

// True when no byte of the text is above 0x7F: such text reads the same in every encoding the
// run knows, so it needs no conversion.
bool isAsciiText(std::string_view text);
