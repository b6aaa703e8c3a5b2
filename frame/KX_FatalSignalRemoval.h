#pragma once

#include "foundation/U_String.h"

#include <cstddef>

// A named temporary file of the run that the fatal-signal handler removes while the object
// lives: the handler ends the process at once, before the clean-up of the code that made the
// file. The handler finds the path in a table of fixed size filled beforehand, so that it
// allocates nothing and calls nothing but unlink. A path too long for the table, or one more than
// it holds, is left to its maker's own clean-up alone.
class KX_FatalSignalRemoval {
public:
    // Makes a new file from path, a template ending in six X's as mkstemp's does, which then
    // holds the file's name; up to 100 names are tried (mkstemp tries far more). Each name is
    // published in the table before the file is made with O_EXCL, so that no signal finds the
    // file made and not yet registered, and a name found taken is withdrawn again; the signals
    // sent to the process wait from the publishing to the withdrawing (KX_SentSignalsHeld), so
    // that the handler never removes a file that another process made under that name. descriptor
    // is the file's (read and write, closed on exec), -1 with errno set when none could be made.
    KX_FatalSignalRemoval(U_String& path, int& descriptor) noexcept;
    // The object goes once its maker has removed the file. The maker holds the signals sent to
    // the process (KX_SentSignalsHeld) from the removal to here: another process may take the
    // name meanwhile.
    ~KX_FatalSignalRemoval();
    KX_FatalSignalRemoval(KX_FatalSignalRemoval const&) = delete;
    KX_FatalSignalRemoval& operator=(KX_FatalSignalRemoval const&) = delete;

    // For the fatal-signal handler, and safe in it: removes every file registered now.
    static void removeAll() noexcept;

    // For tests: what puts the six letters of a name tried in place of random ones; null
    // restores the random ones.
    using LetterSource = void (*)(char* letters, std::size_t count);
    static void setLetterSource(LetterSource source) noexcept;

private:
    // The descriptor of the new file, -1 with errno set.
    int create(U_String& path) noexcept;
    int createUnder(U_String const& path) noexcept;

    int m_slot;
};
