#pragma once

#include "P_Define.h"
#include "P_Symbol.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_Heap.h"

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

// The one index of symbols: which defines belong together. Within a metric file defines meet by
// their overload key; across files only declarations and specialisations with external linkage
// do.
class SymbolTable {
public:
    // What the reader does with a filed define: announce a new symbol, a project redeclaration,
    // a definition, or nothing.
    enum Code { codeNewSymbol = 0, codeProjRedecl = 2, codeNone = 3, codeDefinition = 4 };

    using Symbols = std::vector<U_BPtr<P_Symbol>>;

    SymbolTable() = default;
    SymbolTable(SymbolTable const&) = delete;
    SymbolTable& operator=(SymbolTable const&) = delete;

    // The symbols in creation order.
    Symbols::const_iterator begin() const { return m_symbols.begin(); }
    Symbols::const_iterator end() const { return m_symbols.end(); }

    // Called when a metric file has been opened, before its first record.
    void clearInternSyms() { m_fileMap.clear(); }
    // Forgets every symbol, as before the first metric file of a run.
    void clear()
    {
        m_symbols.clear();
        m_crossFileMap.clear();
        m_fileMap.clear();
    }

    // The current metric file's symbol for the overload key of a stored name.
    U_BPtr<P_Symbol> findSymbol(char const* id) const;

    std::pair<U_BPtr<P_Symbol>, int> addEntry(U_BPtr<P_Define> define);

private:
    using SymbolMap =
        std::unordered_map<char const*, U_BPtr<P_Symbol>, std::hash<char const*>,
                           std::equal_to<char const*>,
                           U_PoolAllocator<std::pair<char const* const, U_BPtr<P_Symbol>>>>;

    U_BPtr<P_Symbol> newSymbol(U_BPtr<P_Define> const& define);

    Symbols m_symbols;
    SymbolMap m_crossFileMap;
    SymbolMap m_fileMap;
};

SymbolTable* P_getSymbolTable();
// The symbol of a stored name among those of the metric file being read, or null.
P_Symbol* P_getUniqueStrSymbol(char const* id, SymbolTable const& table);
P_Symbol* P_getUniqueStrSymbol(char const* id);
