#pragma once

#include <optional>
#include <set>
#include <vector>

#include "M_Diagnostic.h"

// Whether the options enable a diagnostic. The message-number lists, the suppressed levels and
// the hidden-warnings switch are copied from the options the first time they are needed and
// never read again; the header switch is read at every call.
bool M_enabledMsg(U_BPtr<M_Diagnostic> diagnostic);
bool M_enabledMsgByNumber(U_BPtr<M_Diagnostic> diagnostic);
bool M_enabledMsgByNumber(int msgNumber);

// The number filter with its own frozen copy of the options "only" and "nomsg".
class M_MessageNumberFilter {
public:
    bool enabled(int msgNumber);

private:
    std::optional<std::set<int>> m_only;
    std::set<int> m_nomsg;
};

// The full filter with its own frozen copies, asking the given number filter first.
class M_MessageFilter {
public:
    explicit M_MessageFilter(M_MessageNumberFilter& numbers) : m_numbers(numbers) {}
    bool enabled(M_Diagnostic const& diagnostic);

private:
    M_MessageNumberFilter& m_numbers;
    std::optional<std::vector<int>> m_suppressedLevels;
    std::optional<bool> m_dropHiddenByPragma;
};
