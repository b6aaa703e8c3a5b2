#pragma once

#include "foundation/U_String.h"

#include <istream>

// An identifier word of a metric record, decoded into the model's identifier form: the brackets
// and commas that structure the identifier at its outer level become the bytes 0x8C ("<"), 0x8D
// (">"), 0x8E ("("), 0x8F (")") and 0x90 (","), so that later splitting need not parse again.
// The same characters inside operator names, nested lists and "@" sections stay as they are.
class P_MetIdentifier {
public:
    P_MetIdentifier() = default;

    // Never fails: a word that breaks the grammar is decoded as far as it goes.
    void setString(U_String const& word);
    U_String const& str() const { return m_text; }

    // The marker bytes turned back into their characters.
    static U_String getOutputString(U_String const& decoded);
    // The same, stored once per run and cached per text.
    static char const* getOutputStrHan(char const* decoded);

private:
    U_String m_text;
};

// Reads one blank-separated word and decodes it; no further word decodes the empty text.
std::istream& operator>>(std::istream& in, P_MetIdentifier& identifier);
