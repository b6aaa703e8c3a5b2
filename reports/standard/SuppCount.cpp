#include "reports/standard/SuppCount.h"

#include "M_MessageTextTable.h"

std::map<unsigned, SuppCount::FileCounts>& SuppCount::getSuppMess()
{
    static std::map<unsigned, FileCounts> map;
    return map;
}

std::map<unsigned, unsigned>& SuppCount::getSuppPerMess()
{
    static std::map<unsigned, unsigned> map;
    return map;
}

std::set<U_String>& SuppCount::getSuppGrp()
{
    static std::set<U_String> groups;
    return groups;
}

void SuppCount::countSuppressed(unsigned number, char const* file, unsigned line)
{
    unsigned& perMessage = getSuppPerMess()[number];
    // A message's group is entered with its first suppressed diagnostic: the later ones, often
    // thousands of one message, need no look-up in the message table.
    if (perMessage == 0)
        getSuppGrp().insert(M_getMessageTextInfo(static_cast<int>(number)).getGroupDescription());
    ++perMessage;
    ++getSuppMess()[number][file][line];
}
