#pragma once

#include "foundation/U_KeyTable.h"

// An interned identifier: the one stored copy of its text, so equal texts give equal pointers.
// Null when unset. The text lives until the process ends.
class U_Identifier {
public:
    U_Identifier() = default;
    explicit U_Identifier(char const* stored) : m_text(stored) {}

    char const* c_str() const { return m_text; }
    bool isSet() const { return m_text != nullptr; }

    friend bool operator==(U_Identifier const& a, U_Identifier const& b)
    {
        return a.m_text == b.m_text;
    }

private:
    char const* m_text = nullptr;
};

// Builds one identifier at a time: any number of pushChar and pushString, then exactly one
// getIdentifier or discard. The pending text must not hold a NUL; the table adds its own.
class U_IdentifierTable {
public:
    void pushChar(char c) { m_table.push(c); }
    void pushString(char const* s);
    void discard() { m_table.discard(); }
    U_Identifier getIdentifier();
    U_Identifier getIdentifier(char const* s);

    U_KeyTable<char> const& getKeyTable() const { return m_table; }

private:
    U_KeyTable<char> m_table;
};

U_IdentifierTable& U_getIdentifierTable();

// Null text gives the unset identifier.
U_Identifier U_getIdentifier(char const* text);
