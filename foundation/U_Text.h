#pragma once

#include "foundation/U_String.h"

// Compares the first n characters of a and b, letters without regard to case in the current
// C locale; only the sign of the result means something.
int U_strnicmp(U_String a, U_String b, unsigned int n);

// Translates the escapes \n, \t and \\ of a message-format text; any other backslash stays.
U_String U_translateMsgEscapes(U_String const& text);

U_String U_IntToString(int value);
