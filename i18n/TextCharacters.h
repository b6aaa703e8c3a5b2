#pragma once

#include <cstddef>
#include <string_view>

// Where the characters of a text begin and end, in the encoding the text is in: a run keeps its
// internal texts in EUC-JP with carriers in a Japanese locale and in the codeset its LANG names
// (UTF-8 when it names none) in any other; its local texts are in the local encoding. UTF-8,
// EUC-JP (a carrier counting as one character) and Shift_JIS are divided into their characters;
// a byte that starts no character of its encoding, and every byte of any other codeset, counts
// as one. Every cut of a text goes through cut(), so that none falls inside a character.
class TextCharacters {
public:
    // The run's encodings as they are now: one object serves the walks over one text.
    static TextCharacters internal();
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
