#include "SymbolTable.h"

#include "P_DefineAccessors.h"
#include "P_MetIdentifier.h"
#include "P_UniqueStr.h"
#include "foundation/U_DoAssert.h"
#include "frame/C_hasDebug.h"
#include "postanalysis/IdentifierFields.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Only a name that ends a parameter list has a key of its own; any other stored name is its own
// key, which saves a copy and a store lookup for most defines.
bool hasOwnKey(char const* name)
{
    std::size_t const size = std::strlen(name);
    return size > 0 && name[size - 1] == P_MetIdentifier::paramClose;
}

char const* overloadKey(char const* name)
{
    if (!hasOwnKey(name)) {
        return name;
    }
    return P_createUniqueStr(std::string_view(IdentifierFields::getOverloadFuncName(name)));
}

// Keyed by the address of a stored name: every lookup after the first of a name with a key of
// its own is one probe. Other names stay out, as the cache would hold an entry for every name
// the run looks up.
char const* cachedOverloadKey(char const* id)
{
    static std::unordered_map<char const*, char const*> keys;
    if (!id) {
        U_DoAssert("SymbolTable", __LINE__, "id != 0 && \"Dont dereference 0.\"", true);
        std::abort();
    }
    if (!hasOwnKey(id)) {
        return id;
    }
    auto found = keys.find(id);
    if (found == keys.end()) {
        found = keys.emplace(id, overloadKey(id)).first;
    }
    return found->second;
}

bool showSymbolErrors()
{
    static bool const show = C_hasDebug("show-symbol-errors");
    return show;
}

void reportMissingDeclaration(char const* name)
{
    std::fputs("Missing 'DC' for ", stdout);
    std::fputs(name, stdout);
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

}  // namespace

U_BPtr<P_Symbol> SymbolTable::findSymbol(char const* id) const
{
    auto const found = m_fileMap.find(cachedOverloadKey(id));
    return found == m_fileMap.end() ? U_BPtr<P_Symbol>() : found->second;
}

U_BPtr<P_Symbol> SymbolTable::newSymbol(U_BPtr<P_Define> const& define)
{
    m_symbols.push_back(new P_Symbol(define));
    return m_symbols.back();
}

std::pair<U_BPtr<P_Symbol>, int> SymbolTable::addEntry(U_BPtr<P_Define> define)
{
    P_Define* const def = define.pointer();
    char const* const key = overloadKey(def->m_qualName);

    if (P_isDefineEnum(def) || P_isDefineLabel(def)) {
        def->m_kind = P_Define::defDeclaration | P_Define::defDefinition;
    } else if (P_isDefineImplicit(def)) {
        def->m_kind |= m_fileMap.count(key) ? P_Define::defDefinition : P_Define::defDeclaration;
    }

    U_BPtr<P_Symbol> symbol;
    int code = codeNone;
    bool const macro = P_isDefineMacro(def);
    if (!P_isDefineDeclaration(def) && !P_isDefineSpecialisation(def)) {
        if (macro) {
            symbol = newSymbol(define);
        } else {
            auto const found = m_fileMap.find(key);
            if (found != m_fileMap.end()) {
                symbol = found->second;
            } else {
                // A definition or redeclaration whose declaration this file lacks stands as
                // its own declaration.
                def->m_kind =
                    (def->m_kind & ~P_Define::defRedeclaration) | P_Define::defDeclaration;
                if (showSymbolErrors()) {
                    reportMissingDeclaration(def->m_qualName);
                }
            }
        }
    }

    if (P_isDefineDeclaration(def) || P_isDefineSpecialisation(def)) {
        bool const external = P_hasDefineExternalLinkage(def);
        if (external) {
            auto const found = m_crossFileMap.find(key);
            symbol = found == m_crossFileMap.end() ? U_BPtr<P_Symbol>() : found->second;
        }
        if (!symbol.isSet()) {
            symbol = newSymbol(define);
            if (external) {
                m_crossFileMap.emplace(key, symbol);
            }
            code = codeNewSymbol;
        } else {
            code = codeProjRedecl;
        }
        m_fileMap.emplace(key, symbol);
        symbol->add(define);
    } else if (P_isDefineDefinition(def)) {
        code = codeDefinition;
        if (!macro) {
            symbol->add(define);
        }
    } else {
        code = codeNone;
        if (P_isDefineRedeclaration(def)) {
            symbol->addRedecl(define);
        }
    }
    return {symbol, code};
}

SymbolTable* P_getSymbolTable()
{
    // Never destroyed, as the rest of the model: freeing it symbol by symbol at exit would only
    // cost time.
    static SymbolTable* const table = new SymbolTable;
    return table;
}

P_Symbol* P_getUniqueStrSymbol(char const* id, SymbolTable const& table)
{
    return table.findSymbol(id).pointer();
}

P_Symbol* P_getUniqueStrSymbol(char const* id)
{
    return P_getUniqueStrSymbol(id, *P_getSymbolTable());
}
