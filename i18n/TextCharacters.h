#pragma once

#include <cstddef>
#include <string_view>

// Where the characters of a text of the local encoding begin and end: outside the Japanese
// locales, the codeset LANG names (UTF-8 when it names none). UTF-8, EUC-JP and Shift_JIS are
// divided into their characters, each by its one rule (foundation/U_Utf8.h, LosslessEucJp.h,
// ShiftJisBytes.h); a byte that starts no character of its encoding, and every byte of any other
// codeset, counts as one. Every cut of a local text goes through cut(), so that none falls inside
// a character, and every reader that tells characters apart steps by length() or looks for them
// with find(), so that no byte of a character is read as the ASCII byte it equals. Only a trail
// of Shift_JIS (0x40 to 0xFC) is such a byte, and never a '/', a '*' or a quote: a reader that
// looks for those alone may step by bytes. The scanner's blanking steps by bytes over code and
// comment text; its comment reader steps by characters there, to the same end.
class TextCharacters {
public:
    // The run's local encoding as it is now: one object serves the walks over one text.
    static TextCharacters local();

    // The length in bytes of the character that starts the text, 1 for a byte that begins none;
    // 0 for an empty text.
    std::size_t length(std::string_view text) const
    {
        if (text.empty())
            return 0;
        std::size_t const character = characterLength(text);
        return character != 0 ? character : 1;
    }

    // The length in bytes of the character of the encoding that starts the text; 0 for an empty
    // text and for a byte above 0x7F that begins none. Every such byte of a codeset that is not
    // divided counts as one that begins none: the division cannot tell it from a lone byte.
    std::size_t characterLength(std::string_view text) const
    {
        if (!text.empty() && static_cast<unsigned char>(text.front()) < 0x80)
            return 1;
        return characterLengthOutsideAscii(text);
    }

    // The length of the longest start of the text that holds at most limit bytes and ends on a
    // character boundary.
    std::size_t cut(std::string_view text, std::size_t limit) const;

    // The position of the first character of the text that is the ASCII byte, npos when none:
    // a search of the bytes, in which only a Shift_JIS trail is passed over.
    std::size_t find(std::string_view text, char ascii) const;

    enum class Division { Bytes, Utf8, EucJp, ShiftJis };

private:
    explicit TextCharacters(Division division) : m_division(division) {}

    std::size_t characterLengthOutsideAscii(std::string_view text) const;

    Division m_division;
};
