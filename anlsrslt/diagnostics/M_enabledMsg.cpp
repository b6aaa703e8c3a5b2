/*
 * Decides whether a diagnostic is reported, from command-line options that are read on first use
 * and then kept. M_enabledMsg and the diagnostic overload of M_enabledMsgByNumber share one number
 * filter; the int overload keeps its own.
 */
#include "M_enabledMsg.h"

#include <algorithm>

#include "M_MessageTextTable.h"
#include "frame/C_MainSourceFiles.h"
#include "options/C_Options.h"

namespace {

std::set<int> asSet(std::vector<int> const& numbers)
{
    return std::set<int>(numbers.begin(), numbers.end());
}

}  // namespace

bool M_MessageNumberFilter::enabled(int msgNumber)
{
    if (!m_only) {
        m_only = asSet(C_getArgOnlyErrors());
        m_nomsg = asSet(C_getArgSuppressedErrors());
    }
    // A number on the suppressed list stays off even when the only list names it. An empty only
    // list enables every other number.
    if (m_nomsg.count(msgNumber))
        return false;
    return m_only->empty() || m_only->count(msgNumber) > 0;
}

bool M_MessageFilter::enabled(M_Diagnostic const& diagnostic)
{
    // Hard errors pass every filter below.
    if (diagnostic.m_hardError)
        return true;
    if (!m_numbers.enabled(diagnostic.m_msgNumber))
        return false;
    if (!m_suppressedLevels)
        m_suppressedLevels = std::vector<int>(C_getArgSuppressedLevels());
    if (!m_suppressedLevels->empty()) {
        int const level = M_getMessageTextInfo(diagnostic.m_msgNumber).getLevel();
        if (std::find(m_suppressedLevels->begin(), m_suppressedLevels->end(), level) !=
            m_suppressedLevels->end())
            return false;
    }
    if (!m_dropHiddenByPragma)
        m_dropHiddenByPragma = !C_getArgHiddenWarnings();
    if (*m_dropHiddenByPragma && diagnostic.m_hiddenByPragma)
        return false;
    // From here on, a diagnostic in a main source file or with no location is reported. Any other
    // is dropped under the no-headers option, or when its file is suppressed.
    U_Location const& location = diagnostic.m_location;
    if (C_isMainSourceFile(location))
        return true;
    if (!location.isSet())
        return true;
    if (C_getArgNoHeaders())
        return false;
    return !C_isSuppressedFile(location);
}

namespace {

M_MessageNumberFilter& diagnosticNumberFilter()
{
    static M_MessageNumberFilter filter;
    return filter;
}

}  // namespace

bool M_enabledMsg(U_BPtr<M_Diagnostic> diagnostic)
{
    static M_MessageFilter filter(diagnosticNumberFilter());
    return filter.enabled(*diagnostic);
}

bool M_enabledMsgByNumber(U_BPtr<M_Diagnostic> diagnostic)
{
    return diagnosticNumberFilter().enabled(diagnostic->m_msgNumber);
}

bool M_enabledMsgByNumber(int msgNumber)
{
    static M_MessageNumberFilter filter;
    return filter.enabled(msgNumber);
}
