#pragma once

#include "foundation/U_String.h"
#include "frame/C_ConfigurationException.h"

// A source file the scanner must read and cannot: missing, not a regular file, not readable, or
// failing part way. The run ends with the text on standard error and status 10, but through the
// application's handler, so that the run's outputs get closed; the scanner never exits itself.
// The text is the whole line to write, line end included.
class ZSourceFileException : public C_ConfigurationException {
public:
    explicit ZSourceFileException(U_String text);
    ~ZSourceFileException() override;

    // The exception's own text, whatever other user exceptions were made after it.
    char const* what() const noexcept override;
    U_String const& getMessage() const { return m_text; }

    static ZSourceFileException cannotOpen(U_String const& localName);
    static ZSourceFileException doesNotExist(U_String const& localName);

private:
    U_String m_text;
};
