#pragma once

#include <string>

#include "foundation/U_Filename.h"

namespace xantest {

// A file identity from a real-path text and the name as given, both interned as they are,
// without the file system.
inline U_Filename makeFilename(std::string const& realPath, std::string const& given)
{
    return U_Filename(U_FilenameString::getString(realPath.c_str()),
                      U_FilenameString::getString(given.c_str()));
}

// The same, given by its real path. Two functions rather than an optional name: g++ 12 warns of
// an optional string temporary as maybe used uninitialized wherever this is inlined.
inline U_Filename makeFilename(std::string const& realPath)
{
    return makeFilename(realPath, realPath);
}

}  // namespace xantest
