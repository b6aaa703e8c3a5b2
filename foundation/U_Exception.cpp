#include "foundation/U_Exception.h"

#include "foundation/U_ErrorText.h"

#include <ostream>
#include <utility>

U_Exception::~U_Exception() = default;

char const* U_Exception::what() const noexcept
{
    return "don't know cause";
}

U_AssertException::~U_AssertException() = default;

// Null stands for the empty text the program starts with; a constant-initialised pointer is
// ready even for exceptions made during static initialisation.
U_UserException::Text U_UserException::m_cause;

U_UserException::U_UserException() noexcept
{
    setCause("UserException: don't know cause");
}

U_UserException::U_UserException(U_String const& message) noexcept
{
    setCause(message);
}

U_UserException::~U_UserException() = default;

void U_UserException::setCause(std::string_view text) noexcept
{
    // Running short of memory while reporting a failure must not turn into another failure:
    // the previous text stays.
    try {
        m_cause = std::make_shared<U_String const>(text);
    } catch (...) {
    }
}

char const* U_UserException::what() const noexcept
{
    if (!m_cause) {
        return "";
    }
    if (!m_reported || m_reported->text != m_cause) {
        // Without memory for the link the pointer lasts until the class-wide text next changes.
        try {
            m_reported = std::make_shared<Reported const>(Reported{m_cause, m_reported});
        } catch (...) {
            return m_cause->c_str();
        }
    }
    return m_reported->text->c_str();
}

void U_UserException::print(std::ostream& out) const
{
    out << what();
}

U_StatusException::U_StatusException(int status, U_String message)
    : U_UserException(message), m_status(status), m_message(std::move(message))
{
}

U_StatusException::~U_StatusException() = default;

U_StatusException U_StatusException::cannotRead(U_String const& name, int errorNumber)
{
    return U_StatusException(fileFailure, cannotReadText(name, errorNumber));
}

U_String U_StatusException::cannotReadText(U_String const& name, int errorNumber)
{
    return "Cannot read file: '" + name + "'" + U_ErrorCause(U_FailureCause(errorNumber)) + ".";
}

U_StatusException U_StatusException::cannotOpen(U_String const& path)
{
    return U_StatusException(fileFailure, "cannot open file " + path);
}

U_StatusException U_StatusException::cannotWrite(U_String const& path, int error)
{
    return U_StatusException(fileFailure, "cannot write file " + path + ": " + U_ErrorText(error));
}

char const* U_StatusException::what() const noexcept
{
    return m_message.c_str();
}

int U_StatusException::getStatus() const
{
    return m_status;
}
