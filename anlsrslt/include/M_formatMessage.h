#pragma once

#include "FM_ParseInfo.h"

// Renders a diagnostic with a message format string; a malformed format gives its error text.
U_String M_formatMessage(U_String const& format, U_BPtr<M_Diagnostic> const& diagnostic,
                         int subLevel);

// Forgets the previous location that the format comparisons look at.
void M_resetMessageFormatter();

// Wraps or cuts an evaluated text; tabs advance to the next multiple of tabStop. Raises
// FM_ParseException when the breaks would insert more than FM_MAX_REPEATED_LENGTH characters.
U_String M_wrapText(U_String text, FM_ParseInfo::WrapKind kind, int width,
                    U_String const& continuation, int tabStop);
