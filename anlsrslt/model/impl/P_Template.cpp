/*
 * Groups a template's primary declarations, implicit and explicit specialisations, and partial
 * specialisations; add feeds in one define at a time with its TemplateType. m_declLocations holds
 * each file and line where the primary was declared or redeclared, and a specialisation define
 * found at such a place is taken as an instantiation reported there. m_lastImplicit points at the
 * most recently recorded implicit specialisation, and a following explicit or partial
 * specialisation of that name takes it back, so the order of add calls matters. Partial
 * specialisations are P_Template objects of their own.
 */
#include "P_Template.h"

#include "FilenameProxy.h"
#include "foundation/U_DoAssert.h"

// m_name is the primary's qualified name, compared later against definitions to tell the primary
// from a specialisation.
P_Template::P_Template(U_BPtr<P_Define> const& primary)
    : m_primary(new P_Symbol(primary)),
      m_name(primary->m_qualName),
      m_lastImplicit(m_implicitByName.end())
{
    if (!primary.isSet()) {
        U_DoAssert("P_Template", 69,
                   "primary.isSet () && \"Trying to create template from unset pointer.\"");
    }
    m_declLocations.insert(getFileLinePair(primary));
}

P_Template::~P_Template() = default;

P_Template::FileLine P_Template::getFileLinePair(U_BPtr<P_Define> const& define)
{
    return FileLine(define->m_file->getAbsPath(), define->m_line);
}

bool P_Template::addToPrimary(U_BPtr<P_Define> const& define)
{
    bool const added = m_primary->add(define);
    m_declLocations.insert(getFileLinePair(define));
    return added;
}

bool P_Template::add(U_BPtr<P_Define> const& define, TemplateType type)
{
    switch (type) {
        case TmplDecl:
            return addToPrimary(define);
        case TmplRedecl:
            m_primary->addRedecl(define);
            m_declLocations.insert(getFileLinePair(define));
            return true;
        case TmplDef:
            // A definition named like the primary belongs to it; any other name is a
            // specialisation.
            if (define->m_qualName == m_name) {
                return addToPrimary(define);
            }
            return handleTmplSpec(define, TmplDef);
        case TmplImplSpec:
            return handleTmplSpec(define, TmplImplSpec);
        case TmplPartSpec:
            return handleTmplPartSpec(define);
        case TmplExplSpec:
            return handleTmplExplSpec(define, TmplExplSpec);
    }
    return false;
}

bool P_Template::handleTmplSpec(U_BPtr<P_Define> const& define, TemplateType type)
{
    char const* const name = define->m_qualName;
    // A define at a place where the primary was declared: an implicit specialisation starts a new
    // symbol, and a definition joins an existing implicit symbol of that name. Either way the call
    // returns true.
    if (m_declLocations.count(getFileLinePair(define))) {
        if (type == TmplImplSpec) {
            U_BPtr<P_Symbol> const symbol = new P_Symbol(define);
            m_implicitSpecs.push_back(symbol);
            // If the name is already mapped, emplace keeps the earlier symbol and m_lastImplicit
            // points at that one; the new symbol is then only in m_implicitSpecs.
            m_lastImplicit = m_implicitByName.emplace(name, symbol).first;
        } else if (auto found = m_implicitByName.find(name); found != m_implicitByName.end()) {
            found->second->add(define);
        }
        return true;
    }
    // A function-space define right after the implicit specialisation of the same name joins that
    // symbol.
    if (m_lastImplicit != m_implicitByName.end() && define->m_space == P_Define::spcFunction &&
        m_lastImplicit->first == name) {
        m_lastImplicit->second->add(define);
        return true;
    }
    // A definition that an explicit specialisation took is no location of this template's.
    if (type != TmplImplSpec && handleTmplExplSpec(define, type)) {
        return false;
    }
    // The later partial specialisation first. Partial specialisations have none of their own,
    // so this goes one level deep at most.
    for (auto entry = m_partialByName.rbegin(); entry != m_partialByName.rend(); ++entry) {
        if (UseDeclWithPartialSpec(type, define)(*entry)) {
            return true;
        }
    }
    return false;
}

// Callers check that m_lastImplicit is not end before calling, as erase needs a valid element.
void P_Template::takeBackLastImplicit()
{
    if (!m_implicitSpecs.empty()) {
        m_implicitSpecs.pop_back();
    }
    m_implicitByName.erase(m_lastImplicit);
    m_lastImplicit = m_implicitByName.end();
}

bool P_Template::handleTmplExplSpec(U_BPtr<P_Define> const& define, TemplateType type)
{
    char const* const name = define->m_qualName;
    auto const existing = m_explicitByName.find(name);
    // An explicit specialisation that arrives right after the implicit one of its name replaces
    // it, and the implicit entry is taken back.
    if (m_lastImplicit != m_implicitByName.end() && m_lastImplicit->first == name) {
        U_BPtr<P_Symbol> explicitSymbol;
        if (existing != m_explicitByName.end()) {
            explicitSymbol = existing->second;
            explicitSymbol->add(define);
        } else {
            explicitSymbol = new P_Symbol(define);
            m_explicitSpecs.push_back(explicitSymbol);
            m_explicitByName.emplace(name, explicitSymbol);
        }
        // Lines alone are compared: the instantiation was reported at the specialisation.
        P_Define* const instantiation = m_lastImplicit->second->getCurrentDefine();
        if (instantiation && instantiation->m_line == define->m_line) {
            explicitSymbol->add(U_BPtr<P_Define>(instantiation));
        }
        takeBackLastImplicit();
        return true;
    }
    if (existing == m_explicitByName.end()) {
        return false;
    }
    // For a known explicit specialisation, a definition is added to it and any other type is kept
    // as a redeclaration.
    if (type == TmplDef) {
        existing->second->add(define);
    } else {
        existing->second->addRedecl(define);
    }
    return true;
}

bool P_Template::handleTmplPartSpec(U_BPtr<P_Define> const& define)
{
    char const* const name = define->m_qualName;
    bool const lastIsThis =
        m_lastImplicit != m_implicitByName.end() && m_lastImplicit->first == name;
    // A known partial specialisation gets the define on its own primary, and the call returns
    // false.
    if (auto found = m_partialByName.find(name); found != m_partialByName.end()) {
        found->second->m_primary->add(define);
        if (lastIsThis) {
            takeBackLastImplicit();
        }
        return false;
    }
    U_BPtr<P_Template> const partial = new P_Template(define);
    m_partialSpecs.push_back(partial);
    m_partialByName.emplace(name, partial);
    // This branch takes back any last implicit specialisation, whatever its name.
    if (m_lastImplicit != m_implicitByName.end()) {
        takeBackLastImplicit();
    }
    return true;
}
