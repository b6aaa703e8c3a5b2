#pragma once

#include <cstddef>
#include <string_view>

// What the i18n layer's conversions from Shift_JIS and its division of local texts into
// characters (through which the scanner reads sources) take for a character: a lead byte begins
// a character of two bytes only when a trail byte follows it. 7F (DEL) follows no lead, nor does
// a line feed or any other byte outside the trails, so a lead before such a byte, or at the end
// of the text, begins no character: it is one byte on its own and the byte after it is read for
// itself. A pair is then neither read as its neighbour's character, nor taken whole into a name,
// nor kept whole across a line end; and its trail, which may be 5C, is never read as a
// backslash. The line breaker of HTML text keeps the lead bytes of its own break rule.

// Bytes are given as ints, so that a reader's end of input (-1) or a wider number is none.
constexpr bool isShiftJisLead(int byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool isShiftJisTrail(int byte)
{
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// The byte of a half-width katakana: a character of one byte in Shift_JIS, and the byte after
// SS2 (8E) in EUC-JP.
constexpr bool isHalfWidthKana(int byte)
{
    return byte >= 0xA1 && byte <= 0xDF;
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

// Whether the text starts with a character of Shift_JIS: an ASCII byte, a half-width katakana or
// a lead with its trail. A lead without its trail, 80, A0 and FD to FF begin none.
constexpr bool beginsShiftJisCharacter(std::string_view text)
{
    if (text.empty())
        return false;
    auto const first = static_cast<unsigned char>(text[0]);
    return first < 0x80 || isHalfWidthKana(first) || shiftJisCharacterLength(text) == 2;
}

// Whether the byte at `at` is the trail of a pair, in a text that begins with a character. A
// byte that is no lead ends a character, on its own or as a trail, and every lead is a trail
// too: the leads just before `at` pair off from the first of them, and an odd number leaves the
// last one to take the byte at `at`.
constexpr bool endsShiftJisPair(std::string_view text, std::size_t at)
{
    if (!isShiftJisTrail(static_cast<unsigned char>(text[at])))
        return false;
    std::size_t leads = 0;
    while (leads < at && isShiftJisLead(static_cast<unsigned char>(text[at - leads - 1])))
        ++leads;
    return leads % 2 == 1;
}
