#pragma once

#include <cerrno>

#include "foundation/U_String.h"

// Makes a new file under the first name that no file has of those that nameFor(number, name)
// writes into name for the numbers 1 to tries in turn. create opens name with O_CREAT | O_EXCL,
// so that nothing found at a name, a planted link included, is opened or followed, and answers
// -1 with errno EEXIST for a name it finds taken; any other failure ends the search. The
// descriptor, with its name left in name; -1 with errno set when none was made (EEXIST when
// every name was taken).
template <class NameFor, class Create>
int U_createFirstFree(U_String& name, int tries, NameFor const& nameFor, Create const& create)
{
    for (int number = 1; number <= tries; ++number) {
        nameFor(number, name);
        int const descriptor = create(name);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    errno = EEXIST;
    return -1;
}
