#pragma once

#include "foundation/U_String.h"

// The form in which the reports print file and directory names.
class Gen {
public:
    Gen() = delete;

    // A name of the internal encoding in the local encoding.
    static U_String getOSFilenameUString(U_String const& name);
    // The same name for the report writer and the translating streams, which take internal-
    // encoding text and convert it themselves: the printed form goes back to the internal
    // encoding rather than have a name outside ASCII converted twice.
    static U_String getWriterFilename(U_String const& name);
};
