// The debug text of a diagnostic and the parameters taken from the frame's file names and
// encoded texts: the parts of a diagnostic that depend on the display of file names.
#include <locale>
#include <sstream>

#include "M_Diagnostic.h"
#include "frame/C_hasDebug.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"

namespace {

// Numbers in the debug text are written plainly whatever locale the process runs in.
std::ostringstream plainStream()
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    return out;
}

// Builds the display form of a file name and takes it as EUC text, the same form the file-name
// parameters below get.
U_String displayPath(U_Filename const& file)
{
    return KX_getFilenameDisplayPath(KX_Filename(file)).get(eceEUC);
}

// A #line directive replaces the file and line shown, never the column.
void writeFileAndLine(std::ostream& out, U_Location const& location)
{
    if (location.isFromHashLine())
        out << displayPath(location.getHashLineFilename()) << ':' << location.getHashLineLine();
    else
        out << displayPath(location.getFilename()) << ':' << location.getLine();
}

using LocationTest = bool (U_Location::*)() const;
using LocationStep = U_Location (U_Location::*)() const;

// Walks one chain of locations by calling test on the current location and stepping to the next
// one while it holds. Each level writes " label {file:line:col: Msg=N #params=0" and saves its
// closing brace for the end, so the levels nest. With two include levels this gives " incl
// {a.h:3:1: Msg=1599 #params=0 incl {b.h:7:2: Msg=1599 #params=0}}".
U_String M_getLocationChainRepresentation(U_Location location, char const* label, int msgNumber,
                                          LocationTest test, LocationStep step)
{
    std::ostringstream out = plainStream();
    U_String closing;
    while ((location.*test)()) {
        out << ' ' << label << " {";
        location = (location.*step)();
        writeFileAndLine(out, location);
        // Unlike the main text, the column is written here even when it is 0.
        out << ':' << location.getColumn() << ':' << " Msg=" << msgNumber << " #params=0";
        closing += '}';
    }
    // The braces are only closed after every level is written, which is what nests each level
    // inside the one before it.
    out << closing;
    return out.str();
}

}  // namespace

// Reuses the text overload, so a file name given as a parameter reads the same as the file shown
// in the location part.
void M_Diagnostic::addParameter(KX_Filename const& file)
{
    addParameter(KX_getFilenameDisplayPath(file).get(eceEUC));
}

void M_Diagnostic::addParameter(KX_String const& text)
{
    addParameter(text.get(eceEUC));
}

// Builds "file:line[:col]: Msg=N #params=K {p1, p2}", then adds any hidden markers and, under
// debug flags, the include, instantiation and call chains.
U_String M_Diagnostic::getRepresentation() const
{
    std::ostringstream out = plainStream();
    if (!m_location.isSet()) {
        // A diagnostic without a location still prints in the same file:line shape.
        out << "nofile.cc:0";
    } else {
        writeFileAndLine(out, m_location);
        // A zero or negative column is left out, so the text then ends in file:line.
        if (m_location.getColumn() > 0)
            out << ':' << m_location.getColumn();
    }
    out << ": Msg=" << m_msgNumber << " #params=" << parameters();
    if (!m_parameters.empty()) {
        out << " {";
        for (size_t i = 0; i < m_parameters.size(); ++i) {
            if (i > 0)
                out << ", ";
            out << m_parameters[i]->getRepresentation();
        }
        out << '}';
    }
    if (m_hiddenByPragma)
        out << " hidden by "
            << "pragma";
    if (m_hiddenByUser)
        out << (m_hiddenByPragma ? ", " : " hidden by ") << "user";
    // The chains start from the location, so they are skipped when there is none.
    if (m_location.isSet()) {
        if (C_hasDebug("showInclLoc"))
            out << M_getLocationChainRepresentation(m_location, "incl", 1599,
                                                    &U_Location::hasInclLocation,
                                                    &U_Location::getInclLocation);
        if (C_hasDebug("showInstLoc"))
            out << M_getLocationChainRepresentation(m_location, "inst", 1597,
                                                    &U_Location::isFromInstantiation,
                                                    &U_Location::getInstLocation);
        if (C_hasDebug("showCallLoc"))
            out << M_getLocationChainRepresentation(m_location, "call", 1570,
                                                    &U_Location::isFromFnCall,
                                                    &U_Location::getFnCallLocation);
    }
    return out.str();
}
