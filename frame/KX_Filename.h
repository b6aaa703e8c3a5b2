#pragma once

#include "foundation/U_Filename.h"
#include "frame/KX_String.h"

class C_Options;

// The identity of a file: its interned real path (for equality and order) and its interned
// path as given (for display).
class KX_Filename : public U_Filename {
public:
    KX_Filename() = default;
    explicit KX_Filename(U_Filename const& file);

    static KX_Filename create(KX_String path);
    // From a path already normalised and its real path already found, without asking the file
    // system again.
    static KX_Filename create(KX_String const& normalised, KX_String const& realPath);
};

// The real path when the option "expandfilenames" is on, else the path as given.
KX_String KX_getFilenameDisplayPath(C_Options& options, KX_Filename const& file);
KX_String KX_getFilenameDisplayPath(KX_Filename const& file);
