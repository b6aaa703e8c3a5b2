#include "reports/standard/CodingStandard.h"

#include "M_Diagnostic.h"
#include "M_MessageTextTable.h"
#include "M_enabledMsg.h"
#include "options/C_Options.h"
#include "reports/options/ReportOptions.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

U_String const digits = "0123456789";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Compares two digit runs by value, whatever their length: leading zeros dropped, then the
// longer run is the larger, then the digits decide.
int compareRuns(std::string_view a, std::string_view b)
{
    auto strip = [](std::string_view run) {
        std::size_t const first = run.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : run.substr(first);
    };
    a = strip(a);
    b = strip(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    int const c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::size_t runEnd(std::string_view text, std::size_t from)
{
    while (from < text.size() && isDigit(text[from]))
        ++from;
    return from;
}

// The views always run to the end of their texts, so their data are NUL-terminated and the
// C string functions see the same bytes as on the whole texts.
bool byteOrder(std::string_view a, std::string_view b)
{
    return std::strcmp(a.data(), b.data()) < 0;
}

// Every number filed in either list of any level and group: the counting asks for each
// diagnostic above level 9, so a walk of the whole model per diagnostic would be quadratic.
std::unordered_set<int>& filedNumbers()
{
    static std::unordered_set<int> numbers;
    return numbers;
}

void file(int level, U_String const& group, int number, bool on)
{
    CodingStandard::MessLists& lists = CodingStandard::getCodeStd()[level][group];
    (on ? lists.first : lists.second).push_back(number);
    filedNumbers().insert(number);
    CodingStandard::getMessGroup().emplace(number, group);
}

}  // namespace

bool CodingStandard::numStrCmp::cmpNumLex(U_String const& wholeA, U_String const& wholeB)
{
    // A loop over the remainders rather than a call per digit run: a description read from a
    // message file may hold any number of runs, and neither the stack nor copies of the rest may
    // grow with them.
    std::string_view a(wholeA);
    std::string_view b(wholeB);
    for (;;) {
        std::size_t const p = a.find_first_of(digits);
        if (p == std::string_view::npos || p >= b.size())
            return byteOrder(a, b);
        if (p > 0 && std::strncmp(a.data(), b.data(), p) != 0)
            return byteOrder(a, b);
        if (!isDigit(b[p]))
            return byteOrder(a, b);
        std::size_t const endA = runEnd(a, p);
        std::size_t const endB = runEnd(b, p);
        int const c = compareRuns(a.substr(p, endA - p), b.substr(p, endB - p));
        if (c != 0)
            return c < 0;
        a.remove_prefix(endA);
        b.remove_prefix(endB);
    }
}

std::map<int, U_String>& CodingStandard::getMessGroup()
{
    static std::map<int, U_String> groups;
    return groups;
}

CodingStandard::CodeStdMap& CodingStandard::getCodeStd()
{
    static CodeStdMap model;
    return model;
}

void CodingStandard::getMessSettings()
{
    M_MessageEntries const table = M_getMessageTextTable();
    std::vector<int> const& suppressedLevels = C_getArgSuppressedLevels();
    for (auto const& entry : table) {
        int const number = entry.first;
        if (!ReportOptions::getOptions().isQualified(number))
            continue;
        M_MessageTextInfo const& info = M_getMessageTextInfo(number);
        int const level = info.getLevel();
        U_String const group = info.getGroupDescription();
        bool on = M_enabledMsgByNumber(U_BPtr<M_Diagnostic>(new M_Diagnostic(number)));
        if (on && !suppressedLevels.empty())
            on = std::find(suppressedLevels.begin(), suppressedLevels.end(), level) ==
                 suppressedLevels.end();
        if (level > 9)
            continue;
        file(level, group, number, on);
    }
}

void CodingStandard::addMessage(int level, U_String const& group, int number, bool on)
{
    if (filedNumbers().count(number) != 0)
        return;
    file(level, group, number, on);
}

void CodingStandard::forgetMessages()
{
    getCodeStd().clear();
    getMessGroup().clear();
    filedNumbers().clear();
}
