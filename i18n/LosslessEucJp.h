#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

// Conversions between UTF-8 and the internal encoding, EUC-JP, that lose no character. Every
// character the registry's EUC-JP codec converts keeps the codec's bytes. Any other character
// travels as a carrier: SS3 (8F) followed by its code point in six hexadecimal digits written
// as the bytes 90 to 9F. Well-formed EUC-JP never has SS3 before a byte below A1, and none of
// these bytes is ASCII, so path arithmetic, comparison and interning treat the carrier as one
// opaque character, and the way back finds it without doubt. Without the registry (no codec
// yet) both directions give the text back unchanged.

// What the text is for on its way in. Both come back as exactly the characters they came in as:
// a character whose EUC-JP form would come back as another one (the JIS X 0208 characters that
// the two common Unicode mappings give different code points, such as the wave dash U+301C
// against U+FF5E) is carried, like a character without one. They differ in a byte that is not
// UTF-8: a name must open the file it was given, so the byte is carried as U+DC00 plus the byte
// (no character has that code point) and restored; a text shows U+FFFD in its place.
enum class EucJpUse { Name, Text };

std::string utf8ToEucJp(std::string_view utf8, EucJpUse use);
// A byte sequence that is not EUC-JP becomes U+FFFD, as the codec has it.
std::string eucJpToUtf8(std::string_view euc);

// The length in bytes of the character that starts the internal text: a carrier, a character
// of EUC-JP (one to three bytes), or a lone byte; 0 for an empty text.
std::size_t eucJpCharacterLength(std::string_view euc);

// The same over a whole file, read in blocks; false when the file cannot be read or the stream
// fails.
bool utf8FileToEucJp(std::string const& path, std::ostream& out, EucJpUse use);
bool eucJpFileToUtf8(std::string const& path, std::ostream& out);
