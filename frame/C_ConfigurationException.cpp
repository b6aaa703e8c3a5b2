/*
 * Carries a configuration error's text and an exit status, and records whether the thrower chose
 * that status or the default was taken.
 */
#include "frame/C_ConfigurationException.h"

namespace {
// Status of a configuration error when the thrower names none.
constexpr int defaultReturnCode = 10;
}  // namespace

// Without a code the status is still 10 but flagged unset, so callers can tell it from an explicit
// 10.
C_ConfigurationException::C_ConfigurationException(U_String text)
    : U_UserException(text), m_returnCode(defaultReturnCode), m_returnCodeSet(false)
{
}

C_ConfigurationException::C_ConfigurationException(int returnCode, U_String text)
    : U_UserException(text), m_returnCode(returnCode), m_returnCodeSet(true)
{
}

C_ConfigurationException::~C_ConfigurationException() = default;

int C_ConfigurationException::getReturnCode() const
{
    return m_returnCode;
}

bool C_ConfigurationException::isReturnCodeSet() const
{
    return m_returnCodeSet;
}
