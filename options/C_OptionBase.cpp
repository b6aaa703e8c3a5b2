/*
 * Runs each kind's handle and reset steps between updates of the set flag, and a reset that throws
 * leaves the flag raised.
 */
#include "options/C_OptionBase.h"

#include <utility>

C_OptionBase::C_OptionBase(U_String const& name) : m_name(name) {}

C_OptionBase::~C_OptionBase() = default;

bool C_OptionBase::handleArgument(std::istream& in, U_StrongType<bool, HAS_SUFFIX> const& hasSuffix)
{
    m_isSet = true;
    return doHandleArgument(in, hasSuffix);
}

void C_OptionBase::resetOption()
{
    doResetOption();
    m_isSet = false;
}

void C_OptionBase::swap(C_OptionBase& a, C_OptionBase& b)
{
    std::swap(a.m_name, b.m_name);
    std::swap(a.m_isSet, b.m_isSet);
}

// Kinds without a value inherit this empty reset.
void C_OptionBase::doResetOption() {}
