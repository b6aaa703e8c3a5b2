#pragma once

#include "foundation/U_String.h"

// The rules for taking paths apart, joining them and asking the file system about them. "/" is
// the only separator; nothing is case-folded. The questions answer false when the system query
// fails, and getRealPath then returns its argument unchanged.
class U_FileStat {
public:
    U_FileStat() = delete;

    static bool isValidDirSep(char c);
    static bool isAbsolute(U_String const& path);
    static bool isEqualTo(U_String const& a, U_String const& b);
    static bool hasDirectory(U_String const& path);
    static bool beginsWith(U_String const& prefix, U_String const& path);
    // Shorter first, then bytes as unsigned values: the order of the file-name store.
    static bool isLessThan(U_String const& a, U_String const& b);

    static bool isDirectory(U_String const& path);
    static bool isRegularFile(U_String const& path);
    static bool canRead(U_String const& path);
    static bool exists(U_String const& path);
    // "." when the system cannot report the working directory.
    static U_String getCurrentDir();

    static U_String getNormalisedFilename(U_String const& path);
    static U_String getOSDependentFilename(U_String const& path);
    static U_String getExt(U_String const& path);
    static U_String remExt(U_String const& path);
    static U_String getFilename(U_String const& path);
    static U_String getBasename(U_String const& path);
    static U_String getDirectory(U_String const& path);
    static U_String addExt(U_String const& name, U_String const& ext);
    static U_String join(U_String const& dir, U_String const& name);
    static U_String joinDirectories(U_String const& first, U_String const& second);
    static U_String getRealPath(U_String const& path);
    // The first readable regular file called name in a ":"-separated directory list, else "".
    static U_String searchEnvPaths(char const* list, U_String const& name);
};
