#pragma once

#include "foundation/U_String.h"

#include <istream>
#include <string_view>

// An identifier word of a metric record, decoded into the model's identifier form: the brackets
// and commas that structure the identifier at its outer level become the marker bytes 0x1A
// ("("), 0x1B (")"), 0x1C ("<"), 0x1D (">") and 0x1E (","), so that later splitting need not
// parse again. The same characters inside operator names, nested lists and "@" sections stay as
// they are.
//
// No character of UTF-8, EUC-JP or Shift_JIS holds a byte below 0x20, so a plain byte search
// finds the markers whatever else the text holds. Such a byte that the word itself holds becomes
// 0x1F (no marker, and dropped from sections like every other control byte), so that it is never
// taken for one.
class P_MetIdentifier {
public:
    static constexpr char paramOpen = '\x1A';
    static constexpr char paramClose = '\x1B';
    static constexpr char templateOpen = '\x1C';
    static constexpr char templateClose = '\x1D';
    static constexpr char paramSeparator = '\x1E';
    static constexpr char ownControlByte = '\x1F';

    P_MetIdentifier() = default;

    // Never fails: a word that breaks the grammar is decoded as far as it goes.
    void setString(U_String const& word);
    U_String const& str() const { return m_text; }

    // The marker bytes turned back into their characters; every character shown as it is.
    static U_String getOutputString(U_String const& decoded);
    // The same, stored once per run and cached per text.
    static char const* getOutputStrHan(char const* decoded);

    // Identifiers in the order reports list them: by bytes as unsigned values, each marker after
    // every byte below 0x8C and before every byte from 0x8C up, the template brackets before the
    // parameter brackets and these before the separator (the order names kept when the markers
    // were the bytes 0x8C to 0x90).
    static bool less(std::string_view a, std::string_view b);

private:
    U_String m_text;
};

// Reads one blank-separated word and decodes it; no further word decodes the empty text.
std::istream& operator>>(std::istream& in, P_MetIdentifier& identifier);
