#pragma once

#include "P_Define.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_Heap.h"
#include "foundation/U_Ref.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

// One entity of the analysed program with every define filed under it. Reports ask above all for
// the current define: the definition when there is one, else the latest define.
class P_Symbol : public U_Ref {
public:
    // The define must be set; an unset one throws U_AssertException.
    explicit P_Symbol(U_BPtr<P_Define> define);
    ~P_Symbol() override = default;

    // False when a definition at the place of the latest define was merged into it instead.
    bool add(U_BPtr<P_Define> define);
    // Files a redeclaration under the latest define.
    void addRedecl(U_BPtr<P_Define> define);

    P_DefineSet const& getDefineList() const { return m_defines; }
    P_Define* getCurrentDefine() const;
    bool hasDefineRedeclList(U_BPtr<P_Define> const& define) const;
    P_DefineSet const& getDefineRedeclList(U_BPtr<P_Define> const& define) const;

    P_Define* getDefinition() const { return m_definition.pointer(); }
    P_Define* getLatest() const { return m_latest.pointer(); }

private:
    // The redeclarations filed under each define that was the latest when they came; the key
    // holds its define. A symbol declared anew in every source gets a new key each time, so keys
    // are found by hash rather than by a walk. Most symbols have none: a symbol holds the map
    // only from its first redeclaration, as a large project has millions of symbols.
    using Redecls =
        std::unordered_map<P_Define const*, std::pair<U_BPtr<P_Define>, P_DefineSet>,
                           std::hash<P_Define const*>, std::equal_to<P_Define const*>,
                           U_PoolAllocator<std::pair<P_Define const* const,
                                                     std::pair<U_BPtr<P_Define>, P_DefineSet>>>>;

    P_DefineSet const* findRedecls(P_Define const* define) const;

    P_DefineSet m_defines;
    std::unique_ptr<Redecls> m_redecls;
    U_BPtr<P_Define> m_definition;
    U_BPtr<P_Define> m_latest;
};

P_DefineSet const& P_getSymbolDefineList(P_Symbol* han);
P_Define* P_getSymbolCurrentDefine(P_Symbol* han);
P_DefineSet const& P_getSymbolDefineRedeclList(P_Symbol* han, U_BPtr<P_Define> const& def);
bool P_hasSymbolDefineRedeclList(P_Symbol* han, U_BPtr<P_Define> const& def);

namespace P_SymbolClient {

using Function = void (*)(P_Symbol*, P_Define*);

// Applied to every function of the new-symbol, project-redeclaration and definition registries.
class notifyClient {
public:
    notifyClient(P_Symbol* symbol, P_Define* define) : m_symbol(symbol), m_define(define) {}
    void operator()(Function function) const { function(m_symbol, m_define); }

private:
    P_Symbol* m_symbol;
    P_Define* m_define;
};

}  // namespace P_SymbolClient
