#pragma once

#include <cstdio>

// Opens a file for reading with stdio. A directory opens as well on this system but has no bytes
// to give, so it counts as a file that cannot be read: null, with errno EISDIR.
std::FILE* Open_Readable(char const* path, char const* mode);
