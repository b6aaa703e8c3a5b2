#pragma once

#include "foundation/U_Exception.h"
#include "foundation/U_String.h"

// A run that cannot start as configured: unknown product, missing bin variable, bad option word,
// value or via file, missing codec. The driver prints the text and ends with the exception's own
// code when one was given, else with the application's configuration status.
class C_ConfigurationException : public U_UserException {
public:
    explicit C_ConfigurationException(U_String text);
    C_ConfigurationException(int returnCode, U_String text);
    ~C_ConfigurationException() override;

    virtual int getReturnCode() const;
    virtual bool isReturnCodeSet() const;

private:
    int m_returnCode;
    bool m_returnCodeSet;
};
