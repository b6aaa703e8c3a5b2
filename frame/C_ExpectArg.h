#pragma once

#include <istream>

#include "foundation/U_String.h"

// The value of an option: one line of the stream with one leading "=" removed; the next word is
// taken whatever it is. Throws C_ValueExpectedException(option) when no line is left.
U_String expectArg(U_String const& option, std::istream& in);

// Byte value 0 to 255 of a character, and the character of the low 8 bits of a number.
int CharToInt(char c);
char IntToChar(int i);
