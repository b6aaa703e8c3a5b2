/*
 * Builds the texts of the binary-file exceptions. A writing exception keeps its own text, and
 * what() falls back to a fixed sentence when that text is empty. The reading kinds write their
 * text into a static string per class, so what() on any object reports the latest construction of
 * that class. Every composition swallows exceptions, so running out of memory leaves the earlier
 * or empty text instead of throwing from a constructor.
 */
#include "files/R_Exception.h"

#include "foundation/U_ErrorText.h"

#include <string>

namespace {

// Running short of memory while composing a report must not become another failure: the
// previous text stays.
void compose(U_String& buffer, char const* prefix, int errorNumber) noexcept
{
    try {
        // Produces the prefix, the number, "): " and U_ErrorText's text for that number. For
        // example, 5 gives "...errno (5): " followed by that text.
        buffer = prefix;
        buffer += std::to_string(errorNumber);
        buffer += "): ";
        buffer += U_ErrorText(errorNumber);
    } catch (...) {
    }
}

}  // namespace

R_WritingException::R_WritingException(U_String const& filename, int errorNumber)
{
    // Without memory for the name and the cause the plain text has to do.
    try {
        // If this throws, m_text stays empty and what() returns the plain sentence.
        m_text =
            "Problems writing binary file '" + filename + "'" + U_ErrorCause(errorNumber) + ".";
    } catch (...) {
    }
}

R_WritingException::~R_WritingException() = default;

char const* R_WritingException::what() const noexcept
{
    return m_text.empty() ? "Problems writing binary file." : m_text.c_str();
}

R_ReadingException::~R_ReadingException() = default;

char const* R_ReadingException::what() const noexcept
{
    return "Problems reading binary file.";
}

U_String R_ReadingReadException::m_str;

R_ReadingReadException::R_ReadingReadException(int errorNumber)
{
    // Overwrites the class-wide text. R_ReadingCorruptException uses the protected default
    // constructor, so it leaves this text as it was.
    compose(m_str, "Problems reading binary file. errno (", errorNumber);
}

R_ReadingReadException::~R_ReadingReadException() = default;

char const* R_ReadingReadException::what() const noexcept
{
    return m_str.c_str();
}

U_String R_ReadingEOFException::m_str;

R_ReadingEOFException::R_ReadingEOFException(int errorNumber)
{
    compose(m_str, "Problems reading binary file at eof. errno (", errorNumber);
}

R_ReadingEOFException::~R_ReadingEOFException() = default;

char const* R_ReadingEOFException::what() const noexcept
{
    return m_str.c_str();
}

U_String R_ReadingCorruptException::m_str;

R_ReadingCorruptException::R_ReadingCorruptException(U_String const& filename, char const* reason)
{
    try {
        // For example, file "a.bin" with reason "bad text length" gives "Problems reading binary
        // file 'a.bin': bad text length.".
        m_str = "Problems reading binary file '" + filename + "': " + reason + ".";
    } catch (...) {
    }
}

R_ReadingCorruptException::~R_ReadingCorruptException() = default;

char const* R_ReadingCorruptException::what() const noexcept
{
    return m_str.c_str();
}
