/*
 * Feeds text into one shared key table, made on first use, and turns the pending key into an
 * identifier pointing at the table's stored data.
 */
#include "foundation/U_Identifier.h"

void U_IdentifierTable::pushString(char const* s)
{
    // A null s pushes nothing, so the pending key stays as it was.
    for (; s && *s; ++s) {
        pushChar(*s);
    }
}

U_Identifier U_IdentifierTable::getIdentifier()
{
    return U_Identifier(m_table.getKey()->key.getData());
}

U_Identifier U_IdentifierTable::getIdentifier(char const* s)
{
    pushString(s);
    return getIdentifier();
}

U_IdentifierTable& U_getIdentifierTable()
{
    static U_IdentifierTable table;
    return table;
}

U_Identifier U_getIdentifier(char const* text)
{
    return text ? U_getIdentifierTable().getIdentifier(text) : U_Identifier();
}
