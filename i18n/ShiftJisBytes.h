#pragma once

#include <cstddef>
#include <string_view>

// What every reader of Shift_JIS in the i18n layer takes for a character: a lead byte begins a
// character of two bytes only when a trail byte follows it. 7F (DEL) follows no lead, nor does a
// line feed or any other byte outside the trails, so a lead before such a byte, or at the end of
// the text, begins no character: it is one byte on its own and the byte after it is read for
// itself. A pair is then neither read as its neighbour's character, nor taken whole into a name,
// nor kept whole across a line end.

// Bytes are given as ints, so that a reader's end of input (-1) or a wider number is none.
constexpr bool isShiftJisLead(int byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool isShiftJisTrail(int byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The length in bytes of the character that starts the text: 2 for a lead and a trail, 1 for
// any other byte; 0 for an empty text.
constexpr std::size_t shiftJisCharacterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    bool const pair = text.size() >= 2 && isShiftJisLead(static_cast<unsigned char>(text[0])) &&
                      isShiftJisTrail(static_cast<unsigned char>(text[1]));
    return pair ? 2 : 1;
}
