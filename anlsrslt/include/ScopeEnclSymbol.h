#pragma once

#include <unordered_map>

class P_Define;
class P_Symbol;
class SymbolTable;

// From the scope of a declaration to the symbol that the scope names (the class or other entity
// that contains it). Filled as new symbols arrive, once a report has asked for it.
class ScopeEnclSymbol {
public:
    // Keyed by stored scope texts: only the stored pointer of a scope finds it.
    using ScopeMap = std::unordered_map<char const*, P_Symbol*>;

    // Trailing special components ("@...", but not an unnamed namespace "@UN...") are dropped and
    // the rest is looked up as a symbol name among the table's current metric file.
    static P_Symbol* getEnclSymbol(char const* scope, SymbolTable const& table);
    static void processScope(char const* scope, SymbolTable const& table, ScopeMap& scopes);
    // The new-symbol client.
    static void newSymbol(P_Symbol* symbol, P_Define* define);
};

void P_configureNeedScopeEnclSymbol();
P_Symbol* P_getScopeEnclSymbol(char const* scope);
P_Symbol* P_getScopeEnclSymbol(char const* scope, ScopeEnclSymbol::ScopeMap const& scopes);
