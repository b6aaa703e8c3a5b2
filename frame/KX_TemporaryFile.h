#pragma once

#include "foundation/U_String.h"
#include "frame/KX_FatalSignalRemoval.h"
#include "frame/KX_String.h"

#include <sys/types.h>

#include <cstdio>
#include <optional>

// A new "ktlXXXXXXXXXX" file in a directory, used only through the descriptor that made it: the
// name is never opened again, so that another user who replaces it by a link in a shared
// temporary directory cannot make the run write into the link's target or read from it. The
// file goes with the object, but only while the name still stands for it; a fatal signal
// meanwhile removes it too.
class KX_TemporaryFile {
public:
    explicit KX_TemporaryFile(KX_String const& directory);
    ~KX_TemporaryFile();
    KX_TemporaryFile(KX_TemporaryFile const&) = delete;
    KX_TemporaryFile& operator=(KX_TemporaryFile const&) = delete;

    // False when no file could be made; the name is then empty.
    bool isOpen() const { return m_descriptor >= 0; }
    U_String const& name() const { return m_name; }
    // A stream of its own on the file from its start, which the caller closes; "w" empties the
    // file first. Null when none can be made.
    std::FILE* stream(char const* mode) const;

private:
    int m_descriptor = -1;
    U_String m_name;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::optional<KX_FatalSignalRemoval> m_onFatalSignal;
};
