#pragma once

#include "foundation/U_String.h"
#include "reports/standard/FirstSeenOrder.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class P_Define;

// The message counts of a run by file, line, level, group and message number, filled while the
// diagnostics are read, and the queries over them. Files are the reading layer's interned name
// texts, defines its records: both are ordered as first met.
class MessageCount {
public:
    MessageCount() = delete;

    using FileKey = char const*;
    template <typename Value>
    using ByFile = FirstSeenMap<FileKey, Value>;
    using ByDefine = FirstSeenMap<P_Define*, unsigned>;
    using Locations = FirstSeenMap<P_Define*, std::pair<unsigned, unsigned>>;

    static ByFile<unsigned>& getFileMess();
    static ByFile<std::map<unsigned, unsigned>>& getFileLineTotal();
    static ByFile<std::map<unsigned, unsigned>>& getFileToLevNum();
    static ByFile<std::map<U_String, unsigned>>& getFileToGrpNum();
    static std::map<U_String, ByFile<unsigned>>& getGrpToFileNum();
    static std::map<int, ByFile<unsigned>>& getMessViol();
    static std::map<int, std::map<U_String, int>>& getGroupTotal();
    static std::map<int, int>& getMessTot();
    static Locations& getFunctionLocation();
    static ByDefine& getFunctionMessages();

    static std::map<unsigned, U_String> textOfMess;
    static char const* const LINE_METRIC;
    static char const* const FUNC_LINE_METRIC;

    // Registers the counting of the diagnostics that reach the reports.
    static void messageCountSetup();
    // Counts one diagnostic of a file at a level and line (the counting callback's work once
    // it has read the diagnostic).
    static void countMessage(FileKey file, int number, int level, unsigned line);
    // Attributes the per-line counts to the functions whose lines hold them; once per run.
    static void assignMessToFunc();
    static void setTextOfMess();

    static void getTotals(unsigned& groups, unsigned& messages, unsigned& numbers);
    static double getFileMessTotal(char const* file);
    static double getFuncMessTotal(P_Define* define);
    static double getFileMessDensity(char const* file);
    static double getFuncMessDensity(P_Define* define);
    static void getNonZeroLevels(std::vector<unsigned>& levels);
    static void getWorstFiles(std::multimap<unsigned, char const*>& files);
    static void getWorstGroups(std::multimap<unsigned, U_String>& groups);
    static void findOnGroups(std::map<U_String, U_String>& states);
    static void compareOnOffMess(std::map<U_String, U_String>& states,
                                 std::map<U_String, unsigned>& on,
                                 std::map<U_String, unsigned> const& all);
    static void getAllGroups(std::set<U_String>& groups);

    // "(" level ") " description: the key of the per-group counts.
    static U_String groupLabel(int level, U_String const& description);
};
