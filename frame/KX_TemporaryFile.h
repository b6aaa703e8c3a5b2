#pragma once

#include "foundation/U_String.h"
#include "frame/KX_FatalSignalRemoval.h"

#include <sys/types.h>

#include <cstdio>
#include <optional>

// A new temporary file in a directory, used only through the descriptor that made it. It has no
// name, so that nothing, SIGKILL included, leaves it behind: where the file system cannot make
// unnamed files (O_TMPFILE), it is made under a name of its own (the prefix and random letters),
// with O_EXCL so that a link planted there is not followed, and the name is removed at once. For
// that short while the name is registered for the fatal-signal handler.
//
// A file that other code must open by its name is made Named: it gets a name wherever it is
// made, registered for the handler while the object stands for the file.
class KX_TemporaryFile {
public:
    enum Kind { Unnamed, Named };

    // directory in the local encoding; prefix a name ending in X's, as mkstemp's template.
    explicit KX_TemporaryFile(U_String const& directory, char const* prefix = "ktlXXXXXXXXXX",
                              Kind kind = Unnamed);
    ~KX_TemporaryFile();
    KX_TemporaryFile(KX_TemporaryFile const&) = delete;
    KX_TemporaryFile& operator=(KX_TemporaryFile const&) = delete;

    // False when no file could be made.
    bool isOpen() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }
    // The name of a Named file, or the directory of a file without one (what a message names).
    U_String const& name() const { return m_name; }
    // A stream of its own on the file from its start, which the caller closes; "w" empties the
    // file first. Null when none can be made.
    std::FILE* stream(char const* mode) const;

private:
    void makeUnnamed(U_String const& directory, char const* prefix);
    void makeNamed(U_String const& directory, char const* prefix);
    void removeName();

    int m_descriptor = -1;
    U_String m_name;
    bool m_named = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    std::optional<KX_FatalSignalRemoval> m_onFatalSignal;
};
