/*
 * Maps each scope text met in a define to the symbol of its nearest enclosing named entity.
 * P_configureNeedScopeEnclSymbol hands ScopeEnclSymbol::newSymbol to P_configureOnNewSymbol as a
 * callback. That callback resolves the define's scope and keeps each hit in a process-wide map.
 * P_getScopeEnclSymbol only reads that map, so a scope that was never resolved, or whose walk
 * found nothing, yields null.
 */
#include "ScopeEnclSymbol.h"

#include "P_DefineAccessors.h"
#include "P_SymbolClients.h"
#include "P_UniqueStr.h"
#include "SymbolTable.h"
#include "foundation/U_DoAssert.h"
#include "postanalysis/IdentifierFields.h"

#include <cstdlib>

namespace {

ScopeEnclSymbol::ScopeMap& scopeMap()
{
    static ScopeEnclSymbol::ScopeMap scopes;
    return scopes;
}

}  // namespace

P_Symbol* ScopeEnclSymbol::getEnclSymbol(char const* scope, SymbolTable const& table)
{
    // Each round drops one component, so the walk ends however the name was written.
    U_String current = scope;
    while (!current.empty()) {
        U_String const last = IdentifierFields::getName(current, U_String());
        if (last.empty()) {
            return nullptr;
        }
        // A last component starting with '@' is passed over by moving to the outer scope. The
        // first component without '@' ends the walk, and the whole remaining scope text is looked
        // up as the symbol; a component starting with "@UN" ends it with none.
        if (last[0] != '@') {
            return P_getUniqueStrSymbol(P_createUniqueStr(std::string_view(current)), table);
        }
        if (last.compare(0, 3, "@UN") == 0) {
            return nullptr;
        }
        U_String shorter = IdentifierFields::getScope(current);
        if (shorter.size() >= current.size()) {
            return nullptr;
        }
        current = std::move(shorter);
    }
    return nullptr;
}

void ScopeEnclSymbol::processScope(char const* scope, SymbolTable const& table, ScopeMap& scopes)
{
    // A scope already mapped is not walked again, but a scope whose walk found no symbol is walked
    // afresh on each later define.
    if (scopes.count(scope)) {
        return;
    }
    if (P_Symbol* const symbol = getEnclSymbol(scope, table)) {
        scopes.emplace(scope, symbol);
    }
}

void ScopeEnclSymbol::newSymbol(P_Symbol*, P_Define* define)
{
    processScope(P_getDefineScope(define), *P_getSymbolTable(), scopeMap());
}

void P_configureNeedScopeEnclSymbol()
{
    P_configureOnNewSymbol(&ScopeEnclSymbol::newSymbol);
}

P_Symbol* P_getScopeEnclSymbol(char const* scope)
{
    return P_getScopeEnclSymbol(scope, scopeMap());
}

P_Symbol* P_getScopeEnclSymbol(char const* scope, ScopeEnclSymbol::ScopeMap const& scopes)
{
    if (!scope) {
        U_DoAssert("ScopeEnclSymbol", __LINE__, "0 != scope && \"Scope is unset\"", true);
        std::abort();
    }
    if (*scope == '\0') {
        return nullptr;
    }
    auto const found = scopes.find(scope);
    return found == scopes.end() ? nullptr : found->second;
}
