#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// Conversions between UTF-8 and the internal encoding, EUC-JP as the common Shift_JIS variant's
// EUC-JP form has it (user-defined rows F5 to FE in both planes, IBM extensions behind SS3), that
// lose no character. Every character that the registry's EUC-JP codec converts and that form
// reads back the same keeps the codec's bytes. Any other character travels as a carrier: SS3
// (8F) followed by its code point in six hexadecimal digits written as the bytes 90 to 9F.
// Well-formed EUC-JP never has SS3 before a byte below A1, and none of these bytes is ASCII, so
// path arithmetic, comparison and interning treat the carrier as one opaque character, and the
// way back finds it without doubt. Without the registry (no codec yet) both directions give the
// text back unchanged.
//
// Only the conversions into the internal encoding (from UTF-8, and names from Shift_JIS) make
// carriers. A run in an EUC-JP locale takes its names and texts as they are, so bytes there that
// look like a carrier were made by no conversion: they are bytes that are not EUC-JP.

// What the text is for on its way in. Both come back as exactly the characters they came in as:
// a character whose EUC-JP form would come back as another one (the JIS X 0208 characters that
// the two common Unicode mappings give different code points, such as the wave dash U+301C
// against U+FF5E) is carried, like a character without one. They differ in a byte that is not
// UTF-8: a name must open the file it was given, so the byte is carried as U+DC00 plus the byte
// (no character has that code point) and restored; a text shows U+FFFD in its place.
enum class EucJpUse { Name, Text };

// Where internal text came from: through the conversions, or taken as it is from EUC-JP.
enum class EucJpOrigin { Converted, TakenAsIs };

constexpr std::size_t carrierLength = 7;
// Besides characters, a carrier holds for names a byte that begins no character (U+DC80 to
// U+DCFF; no character has these code points) and a Shift_JIS pair whose way back would give
// other bytes (above U+10FFFF, the pair added to the base).
constexpr char32_t carriedByteBase = 0xDC00;
constexpr char32_t carriedShiftJisBase = 0x110000;

constexpr bool isCarrierDigit(unsigned char byte)
{
    return (byte & 0xF0) == 0x90;
}
std::string carrierOf(char32_t code);
// The code that the carrier at the start of the text holds; false when none starts it.
bool readCarrier(std::string_view euc, char32_t& code);

std::string utf8ToEucJp(std::string_view utf8, EucJpUse use);
// Each byte that begins no character of EUC-JP (as eucJpCharacterLength divides the text)
// becomes U+FFFD, and the bytes after it are read for themselves. Carriers are read only in
// converted text.
std::string eucJpToUtf8(std::string_view euc, EucJpOrigin origin = EucJpOrigin::Converted);

// A byte of a character of the rows of EUC-JP, its row or its cell, behind SS3 as well. Bytes are
// given as ints, so that a reader's end of input (-1) is none.
constexpr bool isEucByte(int byte)
{
    return byte >= 0xA1 && byte <= 0xFE;
}

// The length in bytes of the character of EUC-JP that starts the text, one to three bytes: a
// lead begins a character only before its trails, A1 to FE before one of A1 to FE, SS3 (8F)
// before two, SS2 (8E) before a half-width katakana (A1 to DF). 1 for a byte that begins none,
// 0 for an empty text. The conversion and the scanner divide text by this one rule; a carrier is
// none of its characters, and only the conversion of converted text reads one.
std::size_t eucJpCharacterLength(std::string_view euc);

// The same over a whole file, read in blocks from its start (pread: the descriptor's position
// stays as it was); false when the file cannot be read or the stream fails.
bool utf8FileToEucJp(int descriptor, std::ostream& out, EucJpUse use);
bool eucJpFileToUtf8(int descriptor, std::ostream& out);
