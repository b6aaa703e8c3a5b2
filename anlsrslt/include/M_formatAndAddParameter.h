#pragma once

#include "M_Diagnostic.h"

// Expands a message text for a diagnostic: "%Ns" slots show the text form of parameter N,
// "\n" and "\t" become a line feed and a tab.
U_String M_formatAndAddParameter(U_String const& text, U_BPtr<M_Diagnostic> const& diagnostic);
