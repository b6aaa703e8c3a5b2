#pragma once

#include "foundation/U_String.h"

// The form in which the reports print file and directory names.
class Gen {
public:
    Gen() = delete;

    // A name of the internal encoding in the local encoding.
    static U_String getOSFilenameUString(U_String const& name);
};
