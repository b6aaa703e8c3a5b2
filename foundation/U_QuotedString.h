#pragma once

#include "foundation/U_String.h"

#include <istream>

// Reads one token of a record line: a double-quoted text or a single-quoted character literal,
// each with an optional L prefix, or a word up to the next blank. Quotes, prefix and escaping
// backslashes stay in the token; the blank that ends a word is consumed and left out.
class U_QuotedString {
public:
    explicit U_QuotedString(U_String& target) : m_target(target) { m_target.clear(); }

    U_String& target() const { return m_target; }

private:
    U_String& m_target;
};

std::istream& operator>>(std::istream& in, U_QuotedString token);
