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
    U_String const group = M_getMessageTextInfo(static_cast<int>(number)).getGroupDescription();
    ++getSuppMess()[number][file][line];
    ++getSuppPerMess()[number];
    getSuppGrp().insert(group);
}
