#pragma once

#include "foundation/U_Filename.h"

// A file identity from a real-path text and the name as given, both interned as they are.
inline U_Filename makeFilename(char const* realPath, char const* given = nullptr)
{
    return U_Filename(U_FilenameString::getString(realPath),
                      U_FilenameString::getString(given ? given : realPath));
}
