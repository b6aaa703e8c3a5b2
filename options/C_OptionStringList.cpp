/*
 * Renders a string list's values as one text for the settings listing; an empty list gives an
 * empty text.
 */
#include "options/C_OptionTextList.h"

U_String C_OptionStringList::getValueRepresentation() const
{
    U_String text;
    for (U_String const& value : values()) {
        text += value;
        text += ", ";
    }
    return text;
}
