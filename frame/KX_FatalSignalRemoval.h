#pragma once

#include "foundation/U_String.h"

// A temporary file of the run that the fatal-signal handler removes while the object lives: the
// handler ends the process at once, before the clean-up of the code that made the file. The
// handler finds the path in a table of fixed size filled beforehand, so that it allocates
// nothing and calls nothing but unlink. A path too long for the table, or one more than it
// holds, is left to its maker's own clean-up alone.
class KX_FatalSignalRemoval {
public:
    // The file at path is made already, under a name of its own (mkstemp); the object goes once
    // its maker has removed the file.
    explicit KX_FatalSignalRemoval(U_String const& path) noexcept;
    ~KX_FatalSignalRemoval();
    KX_FatalSignalRemoval(KX_FatalSignalRemoval const&) = delete;
    KX_FatalSignalRemoval& operator=(KX_FatalSignalRemoval const&) = delete;

    // For the fatal-signal handler, and safe in it: removes every file registered now.
    static void removeAll() noexcept;

private:
    int m_slot;
};
