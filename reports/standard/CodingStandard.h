#pragma once

#include "foundation/U_String.h"

#include <map>
#include <utility>
#include <vector>

// The coding-standard model of a run: every qualified message filed under its level and group
// description, on or off.
class CodingStandard {
public:
    CodingStandard() = delete;

    // Group descriptions in byte order, except that digit runs met at the same place after an
    // equal prefix compare by value ("Rule 9" before "Rule 10").
    struct numStrCmp {
        static bool cmpNumLex(U_String const& a, U_String const& b);
        bool operator()(U_String const& a, U_String const& b) const { return cmpNumLex(a, b); }
    };

    using MessLists = std::pair<std::vector<int>, std::vector<int>>;  // on, off
    using GroupMap = std::map<U_String, MessLists, numStrCmp>;
    using CodeStdMap = std::map<int, GroupMap>;

    // Files every qualified message of levels up to 9 of the message table; once per run.
    static void getMessSettings();
    // Files a met message unless its number is filed already, anywhere.
    static void addMessage(int level, U_String const& group, int number, bool on);

    static std::map<int, U_String>& getMessGroup();
    static CodeStdMap& getCodeStd();

    // Forgets every filed message, for a process that runs the program more than once.
    static void forgetMessages();
};
