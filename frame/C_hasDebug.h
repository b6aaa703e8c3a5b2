#pragma once

#include "foundation/U_BPtr.h"

class C_CmdArgs;
class C_Options;

// True when one value of the option "debug" equals the keyword, whole and case-sensitively.
bool C_hasDebug(C_Options& options, char const* keyword);
bool C_hasDebug(U_BPtr<C_CmdArgs> const& args, char const* keyword);
bool C_hasDebug(char const* keyword);
