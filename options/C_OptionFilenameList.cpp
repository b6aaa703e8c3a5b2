/*
 * Turns argument words into normalised file identities and shows them back, either as given or as
 * display paths from a command line's options.
 */
#include "options/C_OptionFilenameList.h"

#include "frame/C_CmdArgs.h"
#include "frame/KX_FileStat.h"

KX_Filename C_FilenameListTraits::make(U_String const& word)
{
    return KX_Filename::create(KX_FileStat::getNormalisedFilename(KX_String::create(word)));
}

U_String C_FilenameListTraits::arrayText(KX_Filename const& file)
{
    return KX_String(file.getNormalisedName().str()).get();
}

// An empty list needs no command line to show it.
U_String C_OptionFilenameList::getValueRepresentation() const
{
    if (empty()) {
        return U_String();
    }
    return getValueRepresentation(C_CmdArgs::getGlobal());
}

U_String C_OptionFilenameList::getValueRepresentation(C_CmdArgs& args) const
{
    U_String text;
    for (KX_Filename const& file : values()) {
        text += KX_getFilenameDisplayPath(args.getOptions(), file).get();
        // With two files the text is "first, second, ", and the separator also follows the last
        // path.
        text += ", ";
    }
    return text;
}
