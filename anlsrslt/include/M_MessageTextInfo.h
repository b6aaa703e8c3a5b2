#pragma once

#include <map>

#include "foundation/U_SingletonString.h"
#include "foundation/U_String.h"

// Interned group name of the message texts, compared by handle.
using M_GroupName =
    U_SingletonString<U_SingletonStringStore<SimpleStringCompare>, LevelStringDomain>;

// Level of a group that no "#define" gave one.
constexpr int M_UNDEFINED_GROUP_LEVEL = 99;

// One entry of the message-text table.
class M_MessageTextInfo {
public:
    M_MessageTextInfo() = default;
    M_MessageTextInfo(U_String const& text, U_String const& verboseText, M_GroupName const& group);

    U_String getGroup() const;
    int getLevel() const;
    U_String getGroupDescription() const;

    static void setGroupDef(M_GroupName const& group, int level);
    static void setGroupDescription(M_GroupName const& group, U_String const& description);

    U_String m_text;
    U_String m_verboseText;
    M_GroupName m_group;
};

// Row of the group table. A row made only for a description gets the undefined level.
struct M_LevelInfo {
    int m_level = M_UNDEFINED_GROUP_LEVEL;
    U_String m_description;
};

struct M_GroupNameLess {
    bool operator()(M_GroupName const& a, M_GroupName const& b) const { return a.compare_less(b); }
};

using M_LevelInfoTable = std::map<M_GroupName, M_LevelInfo, M_GroupNameLess>;
using M_LevelDescriptionTable = std::map<int, U_String>;

M_LevelInfoTable& M_getLevelInfo();
M_LevelDescriptionTable& M_getLevelDescriptionInfo();

int M_getLevelInfoNumber(M_GroupName const& group);
U_String M_getLevelInfoDescription(M_GroupName const& group);
U_String M_getLevelDescription(M_GroupName const& group);
U_String M_getLevelDescription(int level);
