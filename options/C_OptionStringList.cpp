#include "options/C_OptionTextList.h"

#include <utility>

C_OptionStringList& C_OptionStringList::operator=(C_OptionStringList other)
{
    swapValues(other);
    return *this;
}

C_OptionStringList& C_OptionStringList::operator=(std::vector<U_String> values)
{
    assignValues(std::move(values));
    return *this;
}

C_OptionStringList& C_OptionStringList::operator=(char const* const* texts)
{
    assignTexts(texts);
    return *this;
}

U_String C_OptionStringList::getValueRepresentation() const
{
    U_String text;
    for (U_String const& value : values()) {
        text += value;
        text += ", ";
    }
    return text;
}
