#pragma once

#include "i18n/CharStreams.h"
#include "i18n/ExtendedCharEncoding.h"
#include "i18n/LosslessEucJp.h"

// The system's own converters between EUC-JP, Shift_JIS and the 7-bit JIS variants. Each one
// reads its source until Get gives -1 and closes neither side. Malformed input passes through:
// a lead byte with a wrong trail byte is copied with that byte, and a character cut off by the
// end of the input is written as far as it was read (an escape sequence is dropped).

// Escape texts written after ESC: back to single bytes, two-byte text, supplementary text.
using EscapeTexts = char const* const[3];

void jis2sjis(int plane, int& c1, int& c2);
int sjis2jis(int& c1, int& c2);
// The EUC-JP form of a Shift_JIS pair as the common Shift_JIS variant's EUC-JP form has it: three
// bytes behind SS3 in a long where it has no form of two; 0 for bytes that are no lead and trail
// and for a pair that the variant leaves unassigned.
long shiftJisToEuc(int lead, int trail);
// c1 holds a half-width katakana byte already taken; on return c1 and c2 are the Shift_JIS bytes
// of its full-width form, with a following voiced or semi-voiced mark (coded as `form` says)
// merged in.
void kana2full(Source& source, int& c1, int& c2, ExtendedCharEncoding form);
void putEscape(Destination& destination, EscapeTexts const& texts, int index);

void euc2shift(Source& source, Destination& destination);
void shift2euc(Source& source, Destination& destination, EucJpUse use = EucJpUse::Text);
void euc2seven(Source& source, Destination& destination, ExtendedCharEncoding variant);
void shift2seven(Source& source, Destination& destination, ExtendedCharEncoding variant);
void seven2euc(Source& source, Destination& destination);

// Copies the source to the destination converting between any two of eceNone, eceEUC, eceSJIS
// and the 7-bit variants; any other pair is reported on standard output and copied unchanged.
// `use` says what Shift_JIS is read for.
void Translate(Source& source, Destination& destination, ExtendedCharEncoding from,
               ExtendedCharEncoding to, EucJpUse use = EucJpUse::Text);
