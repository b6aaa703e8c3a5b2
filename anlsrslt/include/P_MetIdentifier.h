#pragma once

#include "foundation/U_String.h"

#include <istream>

// An identifier word of a metric record, decoded into the model's identifier form: the brackets
// and commas that structure the identifier at its outer level become the marker bytes 0x8C
// ("<"), 0x8D (">"), 0x8A ("("), 0x8B (")") and 0x90 (","), so that later splitting need not
// parse again. The same characters inside operator names, nested lists and "@" sections stay as
// they are.
//
// A marker stands where a character starts, and no character of UTF-8 or EUC-JP starts with one
// of these bytes: in UTF-8 they only continue a character, in EUC-JP 0x90 only continues a
// carrier and the others stand in no character at all (0x8E and 0x8F, which start half-width
// kana, JIS X 0212 characters and carriers, are no markers). Walking the text character by
// character (getMarkerShape) tells a marker from a byte of a character. Shift_JIS has no such
// byte to spare: in a run that keeps its texts in it, a marker byte where a character would start
// is taken for the marker.
class P_MetIdentifier {
public:
    static constexpr char templateOpen = '\x8C';
    static constexpr char templateClose = '\x8D';
    static constexpr char paramOpen = '\x8A';
    static constexpr char paramClose = '\x8B';
    static constexpr char paramSeparator = '\x90';

    P_MetIdentifier() = default;

    // Never fails: a word that breaks the grammar is decoded as far as it goes.
    void setString(U_String const& word);
    U_String const& str() const { return m_text; }

    // The decoded text with every byte of a character longer than one byte replaced by a byte
    // that no search for structure looks for: of the same length, so that a position found in
    // it is the position in the text, and a marker byte found in it is a marker.
    static U_String getMarkerShape(U_String const& decoded);
    // The marker bytes turned back into their characters; every character shown as it is.
    static U_String getOutputString(U_String const& decoded);
    // The same, stored once per run and cached per text.
    static char const* getOutputStrHan(char const* decoded);

private:
    U_String m_text;
};

// Reads one blank-separated word and decodes it; no further word decodes the empty text.
std::istream& operator>>(std::istream& in, P_MetIdentifier& identifier);
