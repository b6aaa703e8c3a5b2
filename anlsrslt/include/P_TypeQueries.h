#pragma once

// Questions about stored type texts. An array type is "[", the dimension ("0" or "?" first when
// it has none), ",", the element type and "]". The array queries end the run as a consistency
// error when asked of what they do not apply to.

// Stored texts are equal exactly when their pointers are; null pointers are allowed.
bool P_areTypesEqual(char const* a, char const* b);
bool P_isTypeArray(char const* type);
bool P_isUndimArray(char const* type);
// The stored element type.
char const* P_getArrayElemType(char const* type);
int P_getArrayDimension(char const* type);
