#pragma once

#include "foundation/U_String.h"

// Consistency checks: a broken internal rule is reported on standard error as
// "<kind> at <file>:<line>: Assertion '<text>' failed." and then either stops the process with
// SIGABRT (the forms with a flag, whatever the flag says) or throws U_AssertException.

U_String U_expandAssertMarkers(U_String text);

void U_DoWarning(char const* file, int line, char const* kind, char const* text) noexcept;

void U_DoAssert(char const* file, int line, char const* expression, bool flag) noexcept;
[[noreturn]] void U_DoAssert(char const* file, int line, char const* expression);

void U_DoError(char const* file, int line, char const* kind, char const* text, bool flag) noexcept;
[[noreturn]] void U_DoError(char const* file, int line, char const* kind, char const* text);

// A null callback removes the one installed.
void U_setAuxillaryAssertMessageFunction(void (*callback)(U_String const&));
