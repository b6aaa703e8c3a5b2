#pragma once

#include "i18n/TextCharacters.h"

#include <cstddef>
#include <string_view>

// The characters that names are made of wherever the scanner looks for one: the ASCII letters and
// digits, "_", "@" and "$", and every character of the local encoding outside ASCII (a Shift_JIS
// half-width katakana, or a character of two or more bytes with its trail bytes: a Shift_JIS trail
// 0x5C is no backslash). Sources are scanned as they lie on disk, in the local encoding, so that
// encoding divides them. A byte above 0x7F that begins no character is punctuation, and every
// other character is a single byte, so an ASCII source splits as it always has, under every
// locale.
class WordCharacters {
public:
    // Divided as the run's local encoding divides its texts now.
    static WordCharacters local();

    // The length in bytes of the word character that starts the text; 0 when the text is empty
    // or starts with another character.
    std::size_t length(std::string_view text) const;

    // The length in bytes of the run of word characters that starts the text.
    std::size_t run(std::string_view text) const;

    // Whether the text starts with a byte above 0x7F that begins no character: the lexer makes
    // such a byte a token of its own.
    bool startsWithLoneByte(std::string_view text) const;

    // The division that the words are taken from, by which the scanner's readers step through
    // a source.
    TextCharacters const& characters() const { return m_characters; }

private:
    explicit WordCharacters(TextCharacters characters) : m_characters(characters) {}

    TextCharacters m_characters;
};
