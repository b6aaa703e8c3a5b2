#pragma once

#include "foundation/U_String.h"

#include <istream>

// An identifier word of a metric record, decoded into the model's identifier form: the brackets
// and commas that structure the identifier at its outer level become the marker bytes 0x8C
// ("<"), 0x8D (">"), 0x8A ("("), 0x8B (")") and 0x90 (","), so that later splitting need not
// parse again. The same characters inside operator names, nested lists and "@" sections stay as
// they are.
//
// A marker stands where a character starts, and no character of the internal encoding starts
// with one of these bytes: not in UTF-8 (they are continuation bytes) nor in EUC-JP (where 0x8E
// and 0x8F start half-width kana, JIS X 0212 characters and carriers, and 0x90 continues only a
// carrier). Walking the text character by character tells a marker from a byte of a character.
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
