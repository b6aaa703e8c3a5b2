#pragma once

#include "foundation/U_String.h"
#include "frame/C_ConfigurationException.h"

// Errors in single argument words. Each composes its message at construction; the text of the
// latest construction of each class is also kept class-wide in m_msg. Every object keeps its
// own copy, so what() stays valid for the object's lifetime whatever is built after it.
class C_InvalidArgException : public C_ConfigurationException {
public:
    explicit C_InvalidArgException(U_String word);
    char const* what() const noexcept override;

    static U_String m_msg;

private:
    U_String m_text;
};

class C_InvalidArgValueException : public C_ConfigurationException {
public:
    C_InvalidArgValueException(U_String option, U_String value);
    char const* what() const noexcept override;

    static U_String m_msg;

private:
    U_String m_text;
};

class C_ValueExpectedException : public C_ConfigurationException {
public:
    explicit C_ValueExpectedException(U_String option);
    char const* what() const noexcept override;

    static U_String m_msg;

private:
    U_String m_text;
};

class C_InvalidViaException : public C_InvalidArgValueException {
public:
    explicit C_InvalidViaException(U_String file);
    char const* what() const noexcept override;

    static U_String m_msg;

private:
    U_String m_text;
};
