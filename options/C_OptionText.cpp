/*
 * Implements the text options. C_OptionString keeps the argument word as received, while
 * C_OptionEncodedText turns it into a KX_String and, for paths, normalises it through KX_FileStat.
 * Both read one value word per occurrence, so a later word replaces an earlier one, and a reset
 * restores the default.
 */
#include "options/C_OptionText.h"

#include <utility>

#include "frame/C_ExpectArg.h"
#include "frame/KX_FileStat.h"

C_OptionString::C_OptionString(U_String const& name) : C_OptionBase(name) {}

// def is copied into m_value before it is moved into m_default; this works because m_value is
// declared, and so initialised, first.
C_OptionString::C_OptionString(U_String const& name, U_String def)
    : C_OptionBase(name), m_value(def), m_default(std::move(def))
{
}

char const* C_OptionString::c_str() const
{
    return m_value.empty() && !isSet() ? nullptr : m_value.c_str();
}

void C_OptionString::operator=(char const* text)
{
    m_value = text == nullptr ? U_String() : U_String(text);
}

U_String C_OptionString::getValueRepresentation() const
{
    return m_value;
}

void C_OptionString::doResetOption()
{
    m_value = m_default;
}

bool C_OptionString::doHandleArgument(std::istream& in, U_StrongType<bool, HAS_SUFFIX> const&)
{
    m_value = expectArg(getName(), in);
    return true;
}

namespace {
// Text of the local encoding as the value of an option of the kind.
template <bool IsPath>
KX_String adopt(KX_String const& text)
{
    if constexpr (IsPath) {
        return KX_FileStat::getNormalisedFilename(text);
    } else {
        return text;
    }
}
}  // namespace

// m_default copies m_value, which relies on m_value being declared first.
template <bool IsPath>
C_OptionEncodedText<IsPath>::C_OptionEncodedText(U_String const& name, U_String def)
    : C_OptionBase(name), m_value(KX_String::create(def)), m_default(m_value)
{
}

template <bool IsPath>
void C_OptionEncodedText<IsPath>::operator=(char const* text)
{
    m_value = text == nullptr ? KX_String() : adopt<IsPath>(KX_String::create(U_String(text)));
}

template <bool IsPath>
U_String C_OptionEncodedText<IsPath>::getValueRepresentation() const
{
    return m_value.get();
}

template <bool IsPath>
void C_OptionEncodedText<IsPath>::doResetOption()
{
    m_value = adopt<IsPath>(m_default);
}

template <bool IsPath>
bool C_OptionEncodedText<IsPath>::doHandleArgument(std::istream& in,
                                                   U_StrongType<bool, HAS_SUFFIX> const&)
{
    m_value = adopt<IsPath>(KX_String::create(expectArg(getName(), in)));
    return true;
}

// The member definitions exist only in this file, so both forms are instantiated here for
// C_OptionFilename and C_OptionI8NString.
template class C_OptionEncodedText<true>;
template class C_OptionEncodedText<false>;
