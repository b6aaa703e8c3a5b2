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

U_String localOrderForm(std::string_view internalName)
{
    U_String name(internalName);
    return isAscii(name) ? name : KX_String(name).get();
}

std::string_view LocalOrder::of(char const* internalName)
{
    std::string_view const name(internalName);
    if (isAscii(name))
        return name;
    return m_converted.emplace_back(localOrderForm(name));
}
