#pragma once

#include "i18n/ExtendedCharEncoding.h"

#include <string>

// One text in every encoding, "Ab1 あア漢字、ｶﾞｷﾞﾊﾟｱｰ\nｳﾞx 表示": ASCII, hiragana,
// full-width katakana, kanji (表 has the trail byte 5C in Shift_JIS, 示 the lead byte 8E),
// half-width katakana with voiced and semi-voiced marks, and a line feed inside Japanese text.
namespace samples {

inline std::string const utf8 =
    "\x41\x62\x31\x20\xE3\x81\x82\xE3\x82\xA2\xE6\xBC\xA2\xE5\xAD\x97\xE3\x80\x81\xEF\xBD\xB6"
    "\xEF\xBE\x9E\xEF\xBD\xB7\xEF\xBE\x9E\xEF\xBE\x8A\xEF\xBE\x9F\xEF\xBD\xB1\xEF\xBD\xB0\x0A"
    "\xEF\xBD\xB3\xEF\xBE\x9E\x78\x20\xE8\xA1\xA8\xE7\xA4\xBA";
inline std::string const euc =
    "\x41\x62\x31\x20\xA4\xA2\xA5\xA2\xB4\xC1\xBB\xFA\xA1\xA2\x8E\xB6\x8E\xDE\x8E\xB7\x8E\xDE"
    "\x8E\xCA\x8E\xDF\x8E\xB1\x8E\xB0\x0A\x8E\xB3\x8E\xDE\x78\x20\xC9\xBD\xBC\xA8";
inline std::string const sjis =
    "\x41\x62\x31\x20\x82\xA0\x83\x41\x8A\xBF\x8E\x9A\x81\x41\xB6\xDE\xB7\xDE\xCA\xDF\xB1\xB0"
    "\x0A\xB3\xDE\x78\x20\x95\x5C\x8E\xA6";
// The 7-bit encodings have no half-width katakana: they come back full-width, marks merged
// ("ガギパアー", "ヴ").
inline std::string const eucFullWidth =
    "\x41\x62\x31\x20\xA4\xA2\xA5\xA2\xB4\xC1\xBB\xFA\xA1\xA2\xA5\xAC\xA5\xAE\xA5\xD1\xA5\xA2"
    "\xA1\xBC\x0A\xA5\xF4\x78\x20\xC9\xBD\xBC\xA8";
inline std::string const utf8FullWidth =
    "\x41\x62\x31\x20\xE3\x81\x82\xE3\x82\xA2\xE6\xBC\xA2\xE5\xAD\x97\xE3\x80\x81\xE3\x82\xAC"
    "\xE3\x82\xAE\xE3\x83\x91\xE3\x82\xA2\xE3\x83\xBC\x0A\xE3\x83\xB4\x78\x20\xE8\xA1\xA8\xE7"
    "\xA4\xBA";

// The 7-bit form, with the escapes of the variant written as {1} (two-byte text) and {0}
// (back to single bytes).
inline std::string const sevenBitPattern =
    "\x41\x62\x31\x20{1}\x24\x22\x25\x22\x34\x41\x3B\x7A\x21\x22\x25\x2C\x25\x2E\x25\x51\x25"
    "\x22\x21\x3C{0}\x0A{1}\x25\x74{0}\x78\x20{1}\x49\x3D\x3C\x28{0}";

inline std::string escapeOf(ExtendedCharEncoding variant, int index)
{
    switch (variant) {
        case eceOldJIS:
            return index == 0 ? "\x1B(J" : "\x1B$@";
        case eceNECJIS:
            return index == 0 ? "\x1BH" : "\x1BK";
        default:
            return index == 0 ? "\x1B(J" : "\x1B$B";
    }
}

inline std::string sevenBit(ExtendedCharEncoding variant, std::string pattern = sevenBitPattern)
{
    std::string const marks[] = {"{0}", "{1}"};
    for (int index = 0; index < 2; ++index) {
        std::string const& mark = marks[index];
        for (auto at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark))
            pattern.replace(at, mark.size(), escapeOf(variant, index));
    }
    return pattern;
}

// The sample in the given encoding; the 7-bit forms are full-width.
inline std::string in(ExtendedCharEncoding encoding)
{
    switch (encoding) {
        case eceEUC:
            return euc;
        case eceSJIS:
            return sjis;
        case eceUTF:
            return utf8;
        default:
            return sevenBit(encoding);
    }
}

inline bool keepsHalfWidth(ExtendedCharEncoding encoding)
{
    return encoding == eceEUC || encoding == eceSJIS || encoding == eceUTF;
}

}  // namespace samples
