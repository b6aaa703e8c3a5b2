/*
 * Keeps the run's message-count tables as function-local statics, each built on first use, and
 * fills them one diagnostic at a time through countMessage. For a qualified message number,
 * countMessage adds one to every table at once, keyed by file, line, level, group label and
 * number; every diagnostic, qualified or not, also goes to the level totals. The queries then read
 * these tables for run totals, per-file and per-function counts and densities, the levels present,
 * and files and groups ranked by count. The group on/off states and labels come from the message
 * text table rather than from the counts.
 */
#include "reports/standard/MessageCount.h"

#include "M_Diagnostic.h"
#include "M_MessageTextTable.h"
#include "M_enabledMsg.h"
#include "options/C_Options.h"
#include "reports/options/ReportOptions.h"
#include "reports/standard/ClampedCount.h"
#include "reports/standard/CodingStandard.h"
#include "reports/standard/ErrorLevelTotals.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

std::map<unsigned, U_String> MessageCount::textOfMess;
char const* const MessageCount::LINE_METRIC = "STTPP";
char const* const MessageCount::FUNC_LINE_METRIC = "STLIN";

MessageCount::ByFile<unsigned>& MessageCount::getFileMess()
{
    static ByFile<unsigned> map;
    return map;
}

MessageCount::ByFile<std::map<unsigned, unsigned>>& MessageCount::getFileLineTotal()
{
    static ByFile<std::map<unsigned, unsigned>> map;
    return map;
}

MessageCount::ByFile<std::map<unsigned, unsigned>>& MessageCount::getFileToLevNum()
{
    static ByFile<std::map<unsigned, unsigned>> map;
    return map;
}

MessageCount::ByFile<std::map<U_String, unsigned>>& MessageCount::getFileToGrpNum()
{
    static ByFile<std::map<U_String, unsigned>> map;
    return map;
}

std::map<U_String, MessageCount::ByFile<unsigned>>& MessageCount::getGrpToFileNum()
{
    static std::map<U_String, ByFile<unsigned>> map;
    return map;
}

std::map<int, MessageCount::ByFile<unsigned>>& MessageCount::getMessViol()
{
    static std::map<int, ByFile<unsigned>> map;
    return map;
}

std::map<int, std::map<U_String, int>>& MessageCount::getGroupTotal()
{
    static std::map<int, std::map<U_String, int>> map;
    return map;
}

std::map<int, int>& MessageCount::getMessTot()
{
    static std::map<int, int> map;
    return map;
}

MessageCount::Locations& MessageCount::getFunctionLocation()
{
    static Locations map;
    return map;
}

MessageCount::ByDefine& MessageCount::getFunctionMessages()
{
    static ByDefine map;
    return map;
}

namespace {

void buildGroupLabel(U_String& label, int level, U_String const& description)
{
    // Sixteen bytes hold any int in decimal, sign included, so to_chars cannot run out of room.
    char digits[16];
    auto const end = std::to_chars(digits, digits + sizeof digits, level).ptr;
    // Appended to an emptied label: g++ 12 takes assign() of a literal for an overlapping copy.
    label.clear();
    // For example, level 3 with the description Naming gives "(3) Naming".
    label.append("(").append(digits, end).append(") ").append(description);
}

}  // namespace

U_String MessageCount::groupLabel(int level, U_String const& description)
{
    U_String label;
    buildGroupLabel(label, level, description);
    return label;
}

void MessageCount::countMessage(FileKey file, int number, int level, unsigned line)
{
    // An unqualified message is left out of every table below but is still counted by level
    // further down.
    if (ReportOptions::getOptions().isQualified(number)) {
        U_String const group = M_getMessageTextInfo(number).getGroupDescription();
        // Levels above 9 also go to the coding-standard counts, while still being counted here
        // like any other level.
        if (level > 9)
            CodingStandard::addMessage(level, group, number, true);
        // Built again in the same buffer for every diagnostic: a map copies it only for a
        // label it does not hold yet.
        static U_String label;
        buildGroupLabel(label, level, group);
        // The same diagnostic raises the file, group, number and line counts together, so their
        // totals agree.
        ++getFileToLevNum()[file][static_cast<unsigned>(level)];
        ++getFileToGrpNum()[file][label];
        ++getGrpToFileNum()[label][file];
        ++getMessViol()[number][file];
        ++getGroupTotal()[level][group];
        ++getMessTot()[number];
        ++getFileMess()[file];
        ++getFileLineTotal()[file][line];
    }
    // The same for the name the level tables are keyed by.
    static U_String name;
    name.assign(file);
    ErrorLevelTotals::count(name, level, static_cast<int>(line));
}

void MessageCount::setTextOfMess()
{
    for (auto const& entry : M_getMessageTextTable())
        textOfMess[static_cast<unsigned>(entry.first)] = M_getMessageTextInfo(entry.first).m_text;
}

void MessageCount::getTotals(unsigned& groups, unsigned& messages, unsigned& numbers)
{
    // Sums are taken in 64 bits and clamped only at the end, so a large total does not wrap.
    std::uint64_t groupCount = 0;
    std::uint64_t messageCount = 0;
    for (auto const& [level, byGroup] : getGroupTotal())
        for (auto const& [group, count] : byGroup) {
            // Counts each distinct level and group pair, so one description at two levels counts
            // twice.
            ++groupCount;
            // Negative counts add nothing to the message total.
            if (count > 0)
                messageCount += static_cast<std::uint64_t>(count);
        }
    groups = clampedCount(groupCount);
    messages = clampedCount(messageCount);
    // The number of distinct message numbers counted.
    numbers = clampedCount(getMessTot().size());
}

double MessageCount::getFileMessTotal(char const* file)
{
    // A file that was never counted is added with zero and reads as 0.
    return static_cast<double>(getFileMess()[file]);
}

double MessageCount::getFuncMessTotal(P_Define* define)
{
    return static_cast<double>(getFunctionMessages()[define]);
}

double MessageCount::getFuncMessDensity(P_Define* define)
{
    double const count = static_cast<double>(getFunctionMessages()[define]);
    // A define with no recorded location is added as {0, 0}, so its length is zero.
    double const length = static_cast<double>(getFunctionLocation()[define].second);
    // A define without a recorded range has no density rather than a division by zero.
    return length > 0.0 ? count / length : 0.0;
}

void MessageCount::getNonZeroLevels(std::vector<unsigned>& levels)
{
    // Only levels 0 to 10 are recorded; higher levels are never listed. The result ascends, and
    // the vector is appended to, not cleared.
    bool present[11] = {};
    for (auto const& [file, byLevel] : getFileToLevNum())
        for (auto const& entry : byLevel)
            if (entry.first <= 10)
                present[entry.first] = true;
    for (unsigned level = 0; level <= 10; ++level)
        if (present[level])
            levels.push_back(level);
}

void MessageCount::getWorstFiles(std::multimap<unsigned, char const*>& files)
{
    for (auto const& [file, byGroup] : getFileToGrpNum()) {
        std::uint64_t total = 0;
        for (auto const& entry : byGroup)
            total += entry.second;
        // The multimap keeps files with equal totals, ordered ascending by total; a file's total
        // is the sum of its group counts.
        files.emplace(clampedCount(total), file);
    }
}

void MessageCount::getWorstGroups(std::multimap<unsigned, U_String>& groups)
{
    for (auto const& [label, byFile] : getGrpToFileNum()) {
        std::uint64_t total = 0;
        for (auto const& entry : byFile)
            total += entry.second;
        groups.emplace(clampedCount(total), label);
    }
}

void MessageCount::findOnGroups(std::map<U_String, U_String>& states)
{
    std::vector<int> const suppressedLevels = C_getArgSuppressedLevels();
    std::map<U_String, unsigned> on;
    std::map<U_String, unsigned> all;
    for (auto const& entry : M_getMessageTextTable()) {
        M_MessageTextInfo const& info = M_getMessageTextInfo(entry.first);
        int const level = info.getLevel();
        if (level > 9)
            continue;
        // The key is the level, a space and the description, not the bracketed form that
        // groupLabel builds.
        U_String const key = std::to_string(level) + " " + info.getGroupDescription();
        // The check runs on a diagnostic built just for this message number.
        bool const enabled =
            M_enabledMsgByNumber(U_BPtr<M_Diagnostic>(new M_Diagnostic(entry.first)));
        // A message counts as on only if it is enabled and its level is not among the suppressed
        // levels.
        if (enabled && std::find(suppressedLevels.begin(), suppressedLevels.end(), level) ==
                           suppressedLevels.end())
            ++on[key];
        ++all[key];
    }
    compareOnOffMess(states, on, all);
}

void MessageCount::compareOnOffMess(std::map<U_String, U_String>& states,
                                    std::map<U_String, unsigned>& on,
                                    std::map<U_String, unsigned> const& all)
{
    for (auto const& [key, total] : all) {
        // The subscript adds a zero entry for a group with nothing on, so such a group reads as
        // Off.
        unsigned const count = on[key];
        char const* state;
        // For example, 3 of 5 messages on gives Partial, 5 of 5 gives On, and 0 of 5 gives Off.
        if (total == 0)
            state = "Empty";
        else if (count == 0)
            state = "Off";
        else if (count < total)
            state = "Partial";
        else if (count == total)
            state = "On";
        else
            state = "Count mismatch";
        states[key] = state;
    }
}

void MessageCount::getAllGroups(std::set<U_String>& groups)
{
    for (auto const& entry : M_getMessageTextTable()) {
        M_MessageTextInfo const& info = M_getMessageTextInfo(entry.first);
        int const level = info.getLevel();
        // Uses the same level cutoff as findOnGroups, but stores labels in the bracketed
        // groupLabel form.
        if (level <= 9)
            groups.insert(groupLabel(level, info.getGroupDescription()));
    }
}
