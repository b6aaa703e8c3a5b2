#pragma once

#include "foundation/U_String.h"

#include <map>
#include <vector>

class OutputFormat;

// "Comply Table 2": the analysed files by the message groups with the most messages, the files
// without messages in those columns and the pie of those groups.
class ComplyFileGroupTab {
public:
    ComplyFileGroupTab() = delete;

    // Groups by their number of messages, fewest first.
    using WorstList = std::multimap<unsigned, U_String>;
    // A file's messages in the groups cut from the worst list.
    using RestMap = std::map<char const*, unsigned>;

    static void doTable(OutputFormat* w);

    // Whether the last cut gathered the groups it removed into "Others".
    static bool& doingRest();
    // Cuts the list to ten groups, or to nine and "Others" unless top_ten_only is set.
    static void trimWorstList(WorstList& worst, RestMap& rest);
    static void getTheRest(WorstList& worst, RestMap& rest);
    static void makeTitles(WorstList& worst, std::vector<U_String>& titles);
    static void doPie(OutputFormat* w, WorstList& worst, std::vector<unsigned> totals);
};
