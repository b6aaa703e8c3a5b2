/*
 * Holds a message's text, verbose text and group, and keeps the process-wide tables that map a
 * group to its level and description and a level to its description. The getters look the group up
 * in those tables on each call, so a later change to a table also shows through entries that
 * already exist.
 */
#include "M_MessageTextInfo.h"

M_MessageTextInfo::M_MessageTextInfo(U_String const& text, U_String const& verboseText,
                                     M_GroupName const& group)
    : m_text(text), m_verboseText(verboseText), m_group(group)
{
}

// An entry without a group reads as the empty group name.
U_String M_MessageTextInfo::getGroup() const
{
    return m_group.isSet() ? m_group.str() : U_String();
}

int M_MessageTextInfo::getLevel() const
{
    // A group with no row gives M_UNDEFINED_GROUP_LEVEL.
    return M_getLevelInfoNumber(m_group);
}

U_String M_MessageTextInfo::getGroupDescription() const
{
    return m_group.isSet() ? M_getLevelInfoDescription(m_group) : U_String();
}

void M_MessageTextInfo::setGroupDef(M_GroupName const& group, int level)
{
    // Sets only the level, leaving any description already in the group's row.
    M_getLevelInfo()[group].m_level = level;
}

void M_MessageTextInfo::setGroupDescription(M_GroupName const& group, U_String const& description)
{
    M_getLevelInfo()[group].m_description = description;
}

M_LevelInfoTable& M_getLevelInfo()
{
    // A function-local static, built on first use and shared by every caller.
    static M_LevelInfoTable table;
    return table;
}

M_LevelDescriptionTable& M_getLevelDescriptionInfo()
{
    static M_LevelDescriptionTable table;
    return table;
}

int M_getLevelInfoNumber(M_GroupName const& group)
{
    auto const& table = M_getLevelInfo();
    auto found = table.find(group);
    return found == table.end() ? M_UNDEFINED_GROUP_LEVEL : found->second.m_level;
}

U_String M_getLevelInfoDescription(M_GroupName const& group)
{
    auto const& table = M_getLevelInfo();
    auto found = table.find(group);
    // A row with an empty description counts as having none.
    if (found != table.end() && !found->second.m_description.empty())
        return found->second.m_description;
    // With no description the group's own name is shown.
    return group.str();
}

U_String M_getLevelDescription(M_GroupName const& group)
{
    // Goes from group to level first, then reads that level's description.
    return M_getLevelDescription(M_getLevelInfoNumber(group));
}

U_String M_getLevelDescription(int level)
{
    return M_getLevelDescriptionInfo()[level];
}
