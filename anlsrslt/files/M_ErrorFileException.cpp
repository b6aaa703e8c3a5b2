/*
 * Defines the exceptions for reading and writing error files. Those with a fixed message return a
 * string literal from what(). The file-open and version exceptions compose their text on each
 * what() call into a static buffer of their class, shared by all its objects. They swallow any
 * failure while composing, so what() stays noexcept and returns the buffer's earlier text.
 */
#include "M_ErrorFileException.h"

#include <cstdio>
#include <ostream>

#include "M_IOFormat.h"
#include "foundation/U_ErrorText.h"

namespace {

// Lower-case hex with no prefix: 0x7900 gives "7900", and sixteen bytes hold any 32-bit value.
U_String hex(unsigned int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

// Running short of memory while composing a report must not become another failure: the
// previous text stays.
char const* composeVersion(U_String& buffer, char const* prefix, unsigned int version) noexcept
{
    try {
        // Version 0x8100 gives "...: 8100. Expected: ", then the ferrin2 tag in hex and a newline.
        buffer = prefix + hex(version) + ". Expected: " +
                 hex(static_cast<unsigned int>(M_IOFormatTag[M_IOFormat::ferrin2])) + "\n";
    } catch (...) {
    }
    return buffer.c_str();
}

}  // namespace

M_ErrorFileException::~M_ErrorFileException() = default;

void M_ErrorFileException::print(std::ostream& out) const
{
    out << what();
}

// Each use defines the destructor and a what() that returns its literal, with no allocation.
#define M_ERROR_FILE_EXCEPTION(name, text)  \
    name::~name() = default;                \
    char const* name::what() const noexcept \
    {                                       \
        return text;                        \
    }
M_ERROR_FILE_EXCEPTION(M_BadIntReadException, "problems reading an int from error file")
M_ERROR_FILE_EXCEPTION(M_BadTextReadException, "problems reading a text string from error file")
M_ERROR_FILE_EXCEPTION(M_BadIntWriteException, "problems writing an int from error file")
M_ERROR_FILE_EXCEPTION(M_BadTextWriteException, "problems writing a text string from error file")
M_ERROR_FILE_EXCEPTION(M_BadInfoTypeException, "unknown error record type in error file")
M_ERROR_FILE_EXCEPTION(M_HasListParameterException, "error file has string list parameter")
M_ERROR_FILE_EXCEPTION(M_EOFException, "M_EOFException")
#undef M_ERROR_FILE_EXCEPTION

M_BadFileOpenException::M_BadFileOpenException(U_String const& filename, int errorNumber)
    : m_filename(filename), m_errorNumber(errorNumber)
{
}

M_BadFileOpenException::~M_BadFileOpenException() = default;

char const* M_BadFileOpenException::what() const noexcept
{
    static U_String buffer;
    try {
        // The text of U_ErrorCause for the stored error number sits between the quoted file name
        // and the closing period.
        buffer = "Cannot write error file '" + m_filename + "'" + U_ErrorCause(m_errorNumber) + ".";
    } catch (...) {
    }
    return buffer.c_str();
}

M_BadErrorFileVersion::~M_BadErrorFileVersion() = default;

char const* M_BadErrorFileVersion::what() const noexcept
{
    static U_String buffer;
    return composeVersion(buffer, "Error file has incorrect version: ", m_version);
}

M_BadVersionForAppendException::~M_BadVersionForAppendException() = default;

char const* M_BadVersionForAppendException::what() const noexcept
{
    static U_String buffer;
    return composeVersion(
        buffer,
        "Cannot append to error file with incorrect version.  Error file has version: ", m_version);
}
