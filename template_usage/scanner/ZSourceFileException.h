#pragma once

#include "foundation/U_Exception.h"
#include "foundation/U_String.h"

// A source file the scanner must read and cannot open: missing, not a regular file, not readable
// (one that fails part way is U_StatusException::cannotRead, of the same status). The run ends
// with the text on standard error and status 10, but through the application's handler, so that
// the run's outputs get closed; the scanner never exits itself.
class ZSourceFileException : public U_StatusException {
public:
    explicit ZSourceFileException(U_String text);
    ~ZSourceFileException() override;

    static ZSourceFileException cannotOpen(U_String const& localName);
    static ZSourceFileException doesNotExist(U_String const& localName);
    // Throws doesNotExist unless the name can be reached at all.
    static void requireExisting(U_String const& localName);
};
