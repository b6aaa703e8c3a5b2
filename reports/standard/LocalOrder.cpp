#include "reports/standard/LocalOrder.h"

#include "frame/KX_String.h"

namespace {

bool isAscii(std::string_view text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace

U_String localOrderForm(U_String internalName)
{
    if (isAscii(internalName))
        return internalName;
    return KX_String(internalName).get();
}

std::string_view LocalOrder::of(char const* internalName)
{
    std::string_view const name(internalName);
    if (isAscii(name))
        return name;
    return m_converted.emplace_back(localOrderForm(U_String(name)));
}
