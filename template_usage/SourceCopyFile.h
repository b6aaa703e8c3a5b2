#pragma once

#include "foundation/U_Descriptor.h"
#include "foundation/U_String.h"

#include <sys/types.h>

#include <string_view>

namespace tessamor {

// The file of one numbered source copy while it is being written: a temporary of its own beside
// the copy's place, hidden, with an unpredictable name and locked while its run lives. It takes
// the copy's name only once complete, so that a run killed while copying leaves the copy of an
// earlier run, or none, but never a short one; the temporary it leaves is no copy to any run and
// the next run removes it.
class SourceCopyFile {
public:
    // Creates the temporary in the directory of copyPath with the owner's read and write bits and
    // those of `permissions` that the umask leaves. Throws U_StatusException (10) naming the copy.
    SourceCopyFile(U_String copyPath, mode_t permissions);
    // Removes the temporary unless it took the copy's name.
    ~SourceCopyFile();
    SourceCopyFile(SourceCopyFile const&) = delete;
    SourceCopyFile& operator=(SourceCopyFile const&) = delete;

    // Both throw U_StatusException (10) naming the copy when the file system refuses, write with
    // the system's reason.
    void write(std::string_view bytes);
    void place();

    // Removes from the directory the temporaries of copies that no live run holds.
    static void removeAbandoned(U_String const& directory);

    // Called with the temporary's path just before a complete copy takes its name: where a test
    // kills a run to leave what a kill while copying leaves.
    using PlacingHook = void (*)(U_String const& temporaryPath);
    static void setPlacingHook(PlacingHook hook);

private:
    [[noreturn]] void fail();

    U_String m_copyPath;
    U_String m_temporaryPath;
    U_Descriptor m_fd;
    bool m_placed = false;
};

}  // namespace tessamor
