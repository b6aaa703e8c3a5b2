#pragma once

#include <optional>
#include <string>

#include "foundation/U_Filename.h"

namespace xantest {

// A file identity from a real-path text and the name as given (the real path when none is
// given), both interned as they are, without the file system.
inline U_Filename makeFilename(std::string const& realPath,
                               std::optional<std::string> const& given = std::nullopt)
{
    return U_Filename(U_FilenameString::getString(realPath.c_str()),
                      U_FilenameString::getString(given.value_or(realPath).c_str()));
}

}  // namespace xantest
