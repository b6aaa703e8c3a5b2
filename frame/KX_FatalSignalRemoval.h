#pragma once

#include "foundation/U_String.h"

// A named temporary file of the run that the fatal-signal handler removes while the object
// lives: the handler ends the process at once, before the clean-up of the code that made the
// file. The handler finds the path in a table of fixed size filled beforehand, so that it
// allocates nothing and calls nothing but unlink. A path too long for the table, or one more than
// it holds, is left to its maker's own clean-up alone.
class KX_FatalSignalRemoval {
public:
    // Makes a new file from path, a template whose name ends in X's as mkstemp's does, which then
    // holds the file's name. The file is made under its entry of the table, so no signal finds it
    // made and not yet registered. descriptor is the file's (read and write, closed on exec), -1
    // with errno set when none could be made.
    KX_FatalSignalRemoval(U_String& path, int& descriptor) noexcept;
    // The object goes once its maker has removed the file.
    ~KX_FatalSignalRemoval();
    KX_FatalSignalRemoval(KX_FatalSignalRemoval const&) = delete;
    KX_FatalSignalRemoval& operator=(KX_FatalSignalRemoval const&) = delete;

    // For the fatal-signal handler, and safe in it: removes every file registered now.
    static void removeAll() noexcept;

private:
    int m_slot;
};
