#pragma once

#include <cstddef>
#include <string_view>

// Where the characters of a text of the local encoding begin and end: outside the Japanese
// locales, the codeset LANG names (UTF-8 when it names none). UTF-8, EUC-JP and Shift_JIS are
// divided into their characters; a byte that starts no character of its encoding, and every byte
// of any other codeset, counts as one. Every cut of a local text goes through cut(), so that none
// falls inside a character.
class TextCharacters {
public:
    // The run's local encoding as it is now: one object serves the walks over one text.
    static TextCharacters local();

    // The length in bytes of the character that starts the text; 0 for an empty text.
    std::size_t length(std::string_view text) const;

    // The length of the longest start of the text that holds at most limit bytes and ends on a
    // character boundary.
    std::size_t cut(std::string_view text, std::size_t limit) const;

    enum class Division { Bytes, Utf8, EucJp, ShiftJis };

private:
    explicit TextCharacters(Division division) : m_division(division) {}

    Division m_division;
};
