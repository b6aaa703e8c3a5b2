/*
 * Keeps one symbol's declarations and definitions. Every stored define goes into m_defines,
 * m_latest follows the most recent one and m_definition follows the latest definition. A
 * definition at the same file and line as the latest define is merged into it instead of being
 * stored twice. Redeclarations are grouped under the define that was latest when they arrived, in
 * a map created on first need. The P_ functions check the handle and abort on null.
 */
#include "P_Symbol.h"

#include "foundation/U_DoAssert.h"

#include <cstdlib>

namespace {

char const unsetAddText[] = "def.isSet () && \"Trying to add unset pointer to symbol.\"";

void checkSet(U_BPtr<P_Define> const& define)
{
    // Aborts after the report, so callers may dereference define once this returns.
    if (!define.isSet()) {
        U_DoAssert("P_Symbol", __LINE__, unsetAddText, true);
        std::abort();
    }
}

bool isDefinition(P_Define const& define)
{
    return (define.m_kind & P_Define::defDefinition) != 0;
}

bool sameLocation(P_Define const& a, P_Define const& b)
{
    return a.m_file == b.m_file && a.m_line == b.m_line;
}

}  // namespace

P_Symbol::P_Symbol(U_BPtr<P_Define> define) : m_latest(define)
{
    if (!define.isSet()) {
        U_DoAssert("P_Symbol", __LINE__,
                   "def.isSet () && \"Trying to create symbol from unset pointer.\"");
    }
    // A first define that is already a definition is also the current one.
    if (isDefinition(*define)) {
        m_definition = define;
    }
    m_defines.insert(std::move(define));
}

bool P_Symbol::add(U_BPtr<P_Define> define)
{
    checkSet(define);
    if (!isDefinition(*define)) {
        m_latest = define;
        m_defines.insert(std::move(define));
        return true;
    }
    bool added = true;
    // The file pointer and line must match. For example, a declaration at f.cpp:10 followed by a
    // definition at f.cpp:10 flags the latest define as a definition and merges the record. The
    // call returns false because nothing new is stored.
    if (sameLocation(*define, *m_latest)) {
        m_latest->m_kind |= P_Define::defDefinition;
        m_latest->mergeRecord(define.pointer());
        added = false;
    } else {
        m_latest = define;
        m_defines.insert(std::move(define));
    }
    // Both branches leave the definition in m_latest, so it becomes the current define.
    m_definition = m_latest;
    return added;
}

void P_Symbol::addRedecl(U_BPtr<P_Define> define)
{
    checkSet(define);
    if (!m_redecls) {
        m_redecls = std::make_unique<Redecls>();
    }
    // Keyed by the raw pointer of the latest define, and the entry holds that define as well.
    // try_emplace keeps an existing entry. For example, with latest D1, redeclarations R1 and R2
    // both land under D1; after add(D2), new ones go under D2.
    auto const place = m_redecls->try_emplace(m_latest.pointer(), m_latest, P_DefineSet()).first;
    place->second.second.insert(std::move(define));
}

P_Define* P_Symbol::getCurrentDefine() const
{
    // Falls back to the latest define while the symbol has no definition.
    return m_definition.isSet() ? m_definition.pointer() : m_latest.pointer();
}

P_DefineSet const* P_Symbol::findRedecls(P_Define const* define) const
{
    if (!m_redecls) {
        return nullptr;
    }
    // The lookup is by raw pointer, so only the very define that was latest at addRedecl time
    // finds its group.
    auto const place = m_redecls->find(define);
    return place == m_redecls->end() ? nullptr : &place->second.second;
}

bool P_Symbol::hasDefineRedeclList(U_BPtr<P_Define> const& define) const
{
    checkSet(define);
    return findRedecls(define.pointer()) != nullptr;
}

P_DefineSet const& P_Symbol::getDefineRedeclList(U_BPtr<P_Define> const& define) const
{
    checkSet(define);
    P_DefineSet const* const redecls = findRedecls(define.pointer());
    if (!redecls) {
        U_DoAssert("P_Symbol", __LINE__,
                   "iter != m_redeclList.end () && \"We have no redeclarations for this "
                   "symbol/define\"",
                   true);
        std::abort();
    }
    return *redecls;
}

namespace {

char const nullHandleText[] = "0 != han && \"Dont dereference 0.\"";
char const nullHandleOrDefineText[] = "0 != han && def.isSet () && \"Dont dereference 0.\"";

// ok carries any extra condition. Every failure aborts, so the returned reference always refers to
// a real symbol.
P_Symbol& checked(P_Symbol* han, char const* text, bool ok)
{
    if (!han || !ok) {
        U_DoAssert("P_Symbol", __LINE__, text, true);
        std::abort();
    }
    return *han;
}

}  // namespace

P_DefineSet const& P_getSymbolDefineList(P_Symbol* han)
{
    return checked(han, nullHandleText, true).getDefineList();
}

P_Define* P_getSymbolCurrentDefine(P_Symbol* han)
{
    return checked(han, nullHandleText, true).getCurrentDefine();
}

P_DefineSet const& P_getSymbolDefineRedeclList(P_Symbol* han, U_BPtr<P_Define> const& def)
{
    return checked(han, nullHandleOrDefineText, def.isSet()).getDefineRedeclList(def);
}

bool P_hasSymbolDefineRedeclList(P_Symbol* han, U_BPtr<P_Define> const& def)
{
    return checked(han, nullHandleOrDefineText, def.isSet()).hasDefineRedeclList(def);
}
