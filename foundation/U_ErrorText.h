#pragma once

#include "foundation/U_String.h"

#include <cerrno>

// The C library's text for an error number in the language of the locale that LANG names, the
// text strerror gives once the run has set its locale from LANG; in the C locale when LANG is
// unset or names no installed locale. Every message that tells the cause of a failure takes it
// from here, so that a file read before the run sets its locale (a list, -via, rc or
// configuration file) has its cause told in the language of every other.
U_String U_ErrorText(int errorNumber);

// The errno of a failure, EIO where it was lost (0): a failure is told with a cause all the same.
inline int U_FailureCause(int errorNumber)
{
    return errorNumber != 0 ? errorNumber : EIO;
}

// The cause as a message gives it after what failed: " (<text>)", or nothing when the error
// number is not known (0).
U_String U_ErrorCause(int errorNumber);
