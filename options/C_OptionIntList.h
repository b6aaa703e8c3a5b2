#pragma once

#include <vector>

#include "options/C_OptionBase.h"

// Numbers and number ranges ("1,3-5"); every value word adds its numbers to the list.
class C_OptionIntList : public C_OptionBase {
public:
    using const_iterator = std::vector<int>::const_iterator;

    explicit C_OptionIntList(U_String const& name);

    operator std::vector<int> const&() const { return m_values; }
    const_iterator begin() const { return m_values.begin(); }
    const_iterator end() const { return m_values.end(); }
    bool empty() const { return m_values.empty(); }

    // The assignments leave the set flag alone. The array form stops at its first 0.
    void Set(std::vector<int> values);
    void operator=(int const* values);

    // The list as an array closed by -1, null for an empty list. The list itself is not touched:
    // readers of the option, the settings listing among them, never see the terminator. The
    // array belongs to the option and stays valid until the list next changes.
    operator int const*();

    // Runs of consecutive numbers as first-last, separated by blanks, in stored order.
    U_String getValueRepresentation() const override;

private:
    void doResetOption() override;
    bool doHandleArgument(std::istream& in,
                          U_StrongType<bool, HAS_SUFFIX> const& hasSuffix) override;
    void changed() { m_terminated.clear(); }

    std::vector<int> m_values;
    std::vector<int> m_terminated;
};
