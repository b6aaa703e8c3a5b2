/*
 * Builds the messages of four argument errors. Each constructor hands its base an empty text and
 * composes its own message through compose. compose stores that message both in the object's
 * m_text and in the class-wide m_msg of its class, and what() returns the object's copy. The via
 * error first runs the value error's constructor with two empty texts, which composes that class's
 * message as well, and then composes its own.
 */
#include "frame/C_CmdArgExceptions.h"

#include <sstream>
#include <utility>

namespace {

// Composes "\n<parts>\n\n" and stores it as the class-wide text; a failure (exhausted memory)
// leaves the class-wide text as it was and the object reports that.
template <typename... Parts>
U_String compose(U_String& classText, Parts const&... parts)
{
    try {
        std::ostringstream text;
        text << '\n';
        (text << ... << parts);
        text << "\n\n";
        classText = text.str();
    } catch (...) {
    }
    // Copying the stored text can fail too; an empty text is returned then.
    try {
        return classText;
    } catch (...) {
        return U_String();
    }
}

}  // namespace

U_String C_InvalidArgException::m_msg;
U_String C_InvalidArgValueException::m_msg;
U_String C_ValueExpectedException::m_msg;
U_String C_InvalidViaException::m_msg;

// For the word "-q" the text is "\nERROR: Unknown argument: -q\n\n".
C_InvalidArgException::C_InvalidArgException(U_String word)
    : C_ConfigurationException(U_String()),
      m_text(compose(m_msg, "ERROR: Unknown argument: ", word))
{
}

char const* C_InvalidArgException::what() const noexcept
{
    return m_text.c_str();
}

C_InvalidArgValueException::C_InvalidArgValueException(U_String option, U_String value)
    : C_ConfigurationException(U_String()),
      m_text(compose(m_msg, "ERROR: ", value, " is not a valid argument for option: ", option))
{
}

char const* C_InvalidArgValueException::what() const noexcept
{
    return m_text.c_str();
}

C_ValueExpectedException::C_ValueExpectedException(U_String option)
    : C_ConfigurationException(U_String()),
      m_text(compose(m_msg, "ERROR: Argument expected after ", option))
{
}

char const* C_ValueExpectedException::what() const noexcept
{
    return m_text.c_str();
}

C_InvalidViaException::C_InvalidViaException(U_String file)
    : C_InvalidArgValueException(U_String(), U_String()),
      m_text(compose(m_msg, "ERROR: Unable to open ", file))
{
}

char const* C_InvalidViaException::what() const noexcept
{
    return m_text.c_str();
}
