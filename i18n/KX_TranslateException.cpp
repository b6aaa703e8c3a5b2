/*
 * Defines the translator exceptions: a general one carrying text, one for a file that could not be
 * opened or written, and one for an invalid encoding. The file-open exception keeps its name and
 * errno in class-wide statics, and what() builds its message into a function-static string, so the
 * returned pointer outlives the call.
 */
#include "i18n/KX_TranslateException.h"

#include "foundation/U_ErrorText.h"
#include "i18n/xstring.h"

KX_TranslateException::KX_TranslateException(U_String const& text) : C_ConfigurationException(text)
{
}

KX_TranslateException::~KX_TranslateException() = default;

U_String KX_TranslateFileOpenException::m_filename;
int KX_TranslateFileOpenException::m_errorNumber = 0;

KX_TranslateFileOpenException::KX_TranslateFileOpenException(U_String const& name, int errorNumber)
    : U_StatusException(fileFailure, U_String())
{
    // Overwrites the class-wide values, so an earlier object's what() now reports this file.
    m_errorNumber = errorNumber;
    m_filename = name;
}

KX_TranslateFileOpenException::KX_TranslateFileOpenException(xstring const& name, int errorNumber)
    : KX_TranslateFileOpenException(U_String(name.c_str()), errorNumber)
{
}

KX_TranslateFileOpenException::~KX_TranslateFileOpenException() = default;

char const* KX_TranslateFileOpenException::what() const noexcept
{
    static U_String message;
    // Running short of memory while reporting must not become another failure: the previous
    // message stays.
    try {
        // For example, "a.txt" gives "Cannot open file: 'a.txt'" followed by U_ErrorCause's text
        // for the errno and a full stop.
        message = "Cannot open file: '" + m_filename + "'" + U_ErrorCause(m_errorNumber) + ".";
    } catch (...) {
    }
    return message.c_str();
}

KX_InvalidEncodingException::KX_InvalidEncodingException()
    : KX_TranslateException("InvalidEncoding")
{
}

KX_InvalidEncodingException::~KX_InvalidEncodingException() = default;
