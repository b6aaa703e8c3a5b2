#pragma once

#include "foundation/U_String.h"
#include "reports/standard/FirstSeenOrder.h"

#include <map>
#include <set>

// The diagnostics that a suppression hid, by message, file and line, and their groups.
class SuppCount {
public:
    SuppCount() = delete;

    using LineCounts = std::map<unsigned, unsigned>;
    using FileCounts = FirstSeenMap<char const*, LineCounts>;

    // Registers the counting of suppressed diagnostics.
    static void suppCountSetup();
    // Counts one suppressed diagnostic of a qualified message (the callback's work once it has
    // read the diagnostic).
    static void countSuppressed(unsigned number, char const* file, unsigned line);

    static std::map<unsigned, FileCounts>& getSuppMess();
    static std::map<unsigned, unsigned>& getSuppPerMess();
    static std::set<U_String>& getSuppGrp();
};
