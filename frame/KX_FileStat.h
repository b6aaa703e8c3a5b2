#pragma once

#include "frame/KX_String.h"

// Path helpers on paths in the internal encoding. Text arithmetic works on the stored bytes;
// only what goes to or comes from a system call is converted to or from the local encoding.
class KX_FileStat {
public:
    KX_FileStat() = delete;

    static KX_String join(KX_String const& directory, KX_String const& name);
    static KX_String getFilename(KX_String const& path);
    static KX_String getDirectory(KX_String const& path);
    static KX_String getBasename(KX_String const& path);
    static KX_String getExt(KX_String const& path);
    static KX_String remExt(KX_String const& path);
    static KX_String addExt(KX_String const& name, KX_String const& extension);
    static bool hasDirectory(KX_String const& path);
    static bool isAbsolute(KX_String const& path);
    static KX_String getNormalisedFilename(KX_String const& path);
    static KX_String getOSDependentFilename(KX_String const& path);
    static U_String getOSDependentFilename(U_String text);
    static bool beginsWith(KX_String const& prefix, KX_String const& text);
    static bool isEqualTo(KX_String const& a, KX_String const& b);
    static bool isLessThan(KX_String const& a, KX_String const& b);

    static bool exists(KX_String const& path);
    static bool isDirectory(KX_String const& path);
    static bool isRegularFile(KX_String const& path);
    static bool canRead(KX_String const& path);

    static KX_String getCurrentDir();
    static KX_String getRealPath(KX_String const& path);
};
