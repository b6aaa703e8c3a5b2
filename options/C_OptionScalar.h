#pragma once

#include "options/C_OptionBase.h"

// An on/off option. Given alone it turns on; an attached "+" or "-" turns it on or off.
class C_OptionBool : public C_OptionBase {
public:
    C_OptionBool(U_String const& name, bool def);

    // Code that assigns a value does not make the option count as given by a source.
    void operator=(bool value) { m_value = value; }
    operator bool() const { return m_value; }

    U_String getValueRepresentation() const override;

private:
    void doResetOption() override;
    bool doHandleArgument(std::istream& in,
                          U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) override;

    bool m_value;
    bool m_default;
};

// A whole number; a value word that is not a number, or is out of range, gives 0.
class C_OptionInt : public C_OptionBase {
public:
    C_OptionInt(U_String const& name, int def);

    void operator=(int value) { m_value = value; }
    operator int() const { return m_value; }

    U_String getValueRepresentation() const override;

private:
    void doResetOption() override;
    bool doHandleArgument(std::istream& in,
                          U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) override;

    int m_value;
    int m_default;
};
