#include "options/C_OptionScalar.h"

#include "foundation/U_Conversions.h"
#include "frame/C_CmdArgExceptions.h"
#include "frame/C_ExpectArg.h"

C_OptionBool::C_OptionBool(U_String const& name, bool def)
    : C_OptionBase(name), m_value(def), m_default(def)
{
}

U_String C_OptionBool::getValueRepresentation() const
{
    return m_value ? "+ (on)" : "- (off)";
}

void C_OptionBool::doResetOption()
{
    m_value = m_default;
}

// Only the first character of an attached text counts: -metrics+x acts as -metrics+. Given
// alone the option reads nothing, so a following "-" stays a word of its own.
bool C_OptionBool::doHandleArgument(std::istream& in,
                                    U_StrongType<bool, HAS_SUFFIX> const& hasSuffix)
{
    if (!hasSuffix) {
        m_value = true;
        return true;
    }
    char sign = '\0';
    in >> sign;
    if (sign != '+' && sign != '-') {
        // Text of blanks only has no character to show.
        throw C_InvalidArgValueException(getName(), sign == '\0' ? U_String() : U_String(1, sign));
    }
    m_value = sign == '+';
    return true;
}

C_OptionInt::C_OptionInt(U_String const& name, int def)
    : C_OptionBase(name), m_value(def), m_default(def)
{
}

U_String C_OptionInt::getValueRepresentation() const
{
    return _LC_cast_class<U_String, int>::lexical_cast(m_value);
}

void C_OptionInt::doResetOption()
{
    m_value = m_default;
}

// Not a number, or out of range, gives 0 without a message.
bool C_OptionInt::doHandleArgument(std::istream& in, U_StrongType<bool, HAS_SUFFIX> const&)
{
    m_value = _LC_cast_class<int, U_String>::lexical_cast(expectArg(getName(), in));
    return true;
}
