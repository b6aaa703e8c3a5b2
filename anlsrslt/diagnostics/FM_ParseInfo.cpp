/*
 * Supplies the values a format string asks for about one diagnostic. Its number, hard-error flag,
 * level and texts come from the diagnostic and the message text table; its file, line and column
 * come from its location. It also compares that location with the previous message's location,
 * which the evaluator uses for caret lines and for the F, L and C conditions.
 */
#include "FM_ParseInfo.h"

#include "M_MessageTextTable.h"
#include "M_formatAndAddParameter.h"
#include "foundation/U_FileStat.h"
#include "foundation/U_LocationOrder.h"
#include "frame/KX_FileStat.h"

FM_ParseInfo::FM_ParseInfo(int subLevel, U_BPtr<M_Diagnostic> const& diagnostic,
                           U_Location const& previous)
    : m_subLevel(subLevel), m_diagnostic(diagnostic), m_prevLocation(previous)
{
}

U_String const& FM_ParseInfo::noWrapText()
{
    // A function-local static, so the returned reference stays valid for the life of the program.
    static U_String const none;
    return none;
}

int FM_ParseInfo::getMsgNo() const
{
    return m_diagnostic->m_msgNumber;
}

bool FM_ParseInfo::isHardError() const
{
    return m_diagnostic->m_hardError;
}

M_MessageTextInfo const& FM_ParseInfo::getMsgInfo() const
{
    return M_getMessageTextInfo(getMsgNo());
}

U_String FM_ParseInfo::getText() const
{
    // Parameters are substituted into the message text by M_formatAndAddParameter on every call.
    return M_formatAndAddParameter(getMsgInfo().m_text, m_diagnostic);
}

U_String FM_ParseInfo::getVerbose() const
{
    return M_formatAndAddParameter(getMsgInfo().m_verboseText, m_diagnostic);
}

int FM_ParseInfo::getMsgLevel() const
{
    return getMsgInfo().getLevel();
}

namespace {

// The file shown for a location: the one a #line directive names, else its own.
U_Filename shownFile(U_Location const& location)
{
    return location.isFromHashLine() ? location.getHashLineFilename() : location.getFilename();
}

}  // namespace

U_String FM_ParseInfo::getAbsFile() const
{
    if (!location().isSet())
        return U_String();
    return KX_FileStat::getOSDependentFilename(shownFile(location()).getRealPath().str());
}

U_String FM_ParseInfo::getRelFile() const
{
    if (!location().isSet())
        return U_String();
    return KX_FileStat::getOSDependentFilename(shownFile(location()).getNormalisedName().str());
}

U_String FM_ParseInfo::getBasename() const
{
    if (!location().isSet())
        return U_String();
    return U_FileStat::getFilename(shownFile(location()).getNormalisedName().str());
}

int FM_ParseInfo::getLine() const
{
    if (!location().isSet())
        return 0;
    return location().isFromHashLine() ? location().getHashLineLine() : location().getLine();
}

int FM_ParseInfo::getCol() const
{
    // Column 0 is what caretLine reads as "no caret".
    return location().isSet() ? location().getColumn() : 0;
}

// A column read from a damaged file may be the smallest int; one less wraps round instead of
// overflowing.
int FM_ParseInfo::getZCol() const
{
    // Column 1 gives 0, and an unset location gives -1.
    return static_cast<int>(static_cast<long long>(getCol()) - 1);
}

// Without a location of its own a diagnostic differs from any previous one.
bool FM_ParseInfo::hasPrevious() const
{
    return m_prevLocation.isSet() && location().isSet();
}

bool FM_ParseInfo::isLocationDifferent() const
{
    return !hasPrevious() || U_compareLocation(location(), m_prevLocation) != 0;
}

bool FM_ParseInfo::isLocationFileDifferent() const
{
    // Compares the files the locations are actually in, not the names a #line directive shows.
    return !hasPrevious() || !(location().getFilename() == m_prevLocation.getFilename());
}

bool FM_ParseInfo::isLocationFileAndLineDifferent() const
{
    // Lines are compared only when both locations are set and in the same file, since the first
    // test covers every other case.
    return isLocationFileDifferent() || location().getLine() != m_prevLocation.getLine();
}
