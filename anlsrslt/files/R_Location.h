#pragma once

#include "files/R_Reader.h"
#include "files/R_Writer.h"
#include "foundation/U_Location.h"

// A whole location with its include, macro, #line, instantiation and called-from history, written
// in full once per run of numbering and by index afterwards. showAlias chooses the form of an
// instantiated entity's name: its alias form when set, its plain name otherwise.
void R_writeLocation(R_Writer const& writer, U_Location const& location, bool showAlias);
U_Location R_readLocation(R_Reader const& reader);
