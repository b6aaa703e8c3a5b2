#pragma once

#include "frame/KX_String.h"
#include "options/C_OptionBase.h"

// One free text, stored byte for byte as the argument source delivered it; the last value word
// given wins.
class C_OptionString : public C_OptionBase {
public:
    explicit C_OptionString(U_String const& name);
    C_OptionString(U_String const& name, U_String def);

    U_String const& str() const { return m_value; }
    // Null while the value is empty and no source gave the option, so that callers can tell
    // "never given" from "given empty".
    char const* c_str() const;
    // A null text empties the value; the set flag stays.
    void operator=(char const* text);

    U_String getValueRepresentation() const override;

private:
    void doResetOption() override;
    bool doHandleArgument(std::istream& in,
                          U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) override;

    U_String m_value;
    U_String m_default;
};

// One text held in the internal encoding. A path is normalised whenever it is taken from a word
// or an assignment, and on a reset; a construction default is kept as given.
template <bool IsPath>
class C_OptionEncodedText : public C_OptionBase {
public:
    explicit C_OptionEncodedText(U_String const& name) : C_OptionBase(name) {}
    C_OptionEncodedText(U_String const& name, U_String def);

    KX_String const& str() const { return m_value; }
    // A null text empties the value; the set flag stays.
    void operator=(char const* text);

    // The value in the local encoding.
    U_String getValueRepresentation() const override;

private:
    void doResetOption() override;
    bool doHandleArgument(std::istream& in,
                          U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) override;

    KX_String m_value;
    KX_String m_default;
};

// A file or directory path.
class C_OptionFilename : public C_OptionEncodedText<true> {
public:
    using C_OptionEncodedText::C_OptionEncodedText;
    using C_OptionEncodedText::operator=;
};

// A free text in the user's encoding, such as a message-format string.
class C_OptionI8NString : public C_OptionEncodedText<false> {
public:
    using C_OptionEncodedText::C_OptionEncodedText;
    using C_OptionEncodedText::operator=;
};
