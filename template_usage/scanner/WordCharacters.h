#pragma once

#include "i18n/TextCharacters.h"

#include <cstddef>
#include <string_view>

// The characters that names are made of wherever the scanner looks for one: the ASCII letters and
// digits, "_", "@" and "$", and every character of two or more bytes of the local encoding, its
// trail bytes with it (a Shift_JIS trail 0x5C is no backslash). Sources are scanned as they lie
// on disk, in the local encoding, so that encoding divides them. Every other character is a
// single byte, so an ASCII source splits as it always has, under every locale.
class WordCharacters {
public:
    // Divided as the run's local encoding divides its texts now.
    static WordCharacters local();

    // The length in bytes of the word character that starts the text; 0 when the text is empty
    // or starts with another character.
    std::size_t length(std::string_view text) const;

    // The length in bytes of the run of word characters that starts the text.
    std::size_t run(std::string_view text) const;

private:
    explicit WordCharacters(TextCharacters characters) : m_characters(characters) {}

    TextCharacters m_characters;
};
