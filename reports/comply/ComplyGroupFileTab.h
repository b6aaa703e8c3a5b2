#pragma once

#include "foundation/U_String.h"

#include <map>
#include <set>
#include <vector>

class OutputFormat;

// "Comply Table 3": the message groups by the files with the most messages, the groups without
// messages and the pie of those files.
class ComplyGroupFileTab {
public:
    ComplyGroupFileTab() = delete;

    // Files (the reading layer's interned names) by their number of messages, fewest first.
    using WorstList = std::multimap<unsigned, char const*>;
    // A group's messages in the files cut from the worst list.
    using RestMap = std::map<U_String, unsigned>;

    static void doTable(OutputFormat* w);

    // Whether the last cut gathered the files it removed into "Others".
    static bool& doingRest();
    // Cuts the list to ten files, or to nine and "Others" unless top_ten_only is set.
    static void trimWorstList(WorstList& worst, RestMap& rest);
    static void getTheRest(WorstList& worst, RestMap& rest);
    static void makeTitles(WorstList& worst, std::vector<U_String>& titles);
    static void doPie(OutputFormat* w, WorstList& worst, std::vector<unsigned> totals);
    static bool inWorstList(WorstList& worst, char const* file);
    // Lists the groups of the message files that are not among those given.
    static void printCleanGroups(OutputFormat* w, std::set<U_String> groups);
};
