#pragma once

#include <istream>

#include "foundation/U_String.h"
#include "foundation/U_StrongType.h"

// Tag of the flag handed with an option's value stream: true when the value text was attached to
// the option word (-tabstop4), false when the value, if any, is the next argument word.
struct HAS_SUFFIX {};

// Every option of the tool chain: its registered name and whether an argument source gave it.
// Callers use the non-virtual handleArgument and resetOption; the kinds override the do... steps.
class C_OptionBase {
public:
    explicit C_OptionBase(U_String const& name);
    C_OptionBase(C_OptionBase const& other) = default;
    virtual ~C_OptionBase();

    virtual U_String getValueRepresentation() const = 0;

    // Raises the set flag before the value is read, so it stays raised when the value proves bad
    // or missing.
    bool handleArgument(std::istream& in, U_StrongType<bool, HAS_SUFFIX> const& hasSuffix);
    void resetOption();

    bool isSet() const { return m_isSet; }
    U_String getName() const { return m_name; }

    // Exchanges names and set flags only; each kind's own value stays where it is.
    static void swap(C_OptionBase& a, C_OptionBase& b);

protected:
    C_OptionBase& operator=(C_OptionBase const&) = default;

private:
    virtual void doResetOption();
    virtual bool doHandleArgument(std::istream& in,
                                  U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) = 0;

    U_String m_name;
    bool m_isSet = false;
};
