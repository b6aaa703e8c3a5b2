/*
 * Gives names in their local-encoding form for sorting; ASCII text is passed through unconverted.
 */
#include "reports/standard/LocalOrder.h"

#include "foundation/U_Utf8.h"
#include "frame/KX_String.h"

U_String localOrderForm(U_String internalName)
{
    if (isAsciiText(internalName))
        return internalName;
    return KX_String(internalName).get();
}

std::string_view LocalOrder::of(char const* internalName)
{
    std::string_view const name(internalName);
    if (isAsciiText(name))
        return name;
    // The deque keeps each stored form in place as more are added, so views returned earlier stay
    // valid.
    return m_converted.emplace_back(localOrderForm(U_String(name)));
}
