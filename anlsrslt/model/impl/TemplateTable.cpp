/*
 * Files template defines into template records, keyed both by qualified name and by file-and-line
 * location, and returns the defines that callers should go on to treat as entries. A declaration
 * creates a P_Template or joins a known one of the same name. Definitions, redeclarations and
 * explicit or partial specialisations join the template found by name. Implicit specialisations
 * are found by location and then also filed under their own name. A non-template define passes
 * straight into the result, while dependent ones are held back from it.
 */
#include "TemplateTable.h"

#include "P_TemplateFlags.h"
#include "foundation/U_DoAssert.h"
#include "postanalysis/IdentifierFields.h"

namespace {

bool has(P_Define const& define, unsigned char bits)
{
    return (define.m_kind & bits) != 0;
}

bool isDependent(P_Define const& define)
{
    return (define.m_flags & P_Define::flgDependent) != 0;
}

}  // namespace

TemplateTable::~TemplateTable() = default;

TemplateTable& getTemplateTable()
{
    static TemplateTable table;
    return table;
}

P_Define* P_getPrimaryTemplate(P_Define* define)
{
    return define;
}

P_Define* P_getFirstPartial(P_Define* define)
{
    return define;
}

std::vector<U_BPtr<P_Define>> TemplateTable::addEntry(U_BPtr<P_Define> const& define)
{
    return addEntry(define->m_qualName, define);
}

// Calls itself at most twice in a row: a member's copy is filed under a name with template
// arguments, and a define given the declaration bit goes straight to a new or known template.
std::vector<U_BPtr<P_Define>> TemplateTable::addEntry(char const* name,
                                                      U_BPtr<P_Define> const& define)
{
    // Stays empty on every declaration path, including the recursive ones, so only the branches
    // below that push a define report anything onward.
    std::vector<U_BPtr<P_Define>> result;
    P_Define& def = *define;
    if (!P_isTemplateOrSpecialisation(define.pointer())) {
        result.push_back(define);
        return result;
    }
    if (!P_isTemplateOrSpecialisation(define.pointer(), false)) {
        // A member of an explicit or partial specialisation makes its nearest enclosing scope
        // with template arguments known under that scope's name.
        if (has(def, P_Define::defExplicitSpecialisation | P_Define::defPartialSpecialisation)) {
            U_String scope(name);
            // Each round strips the innermost component, and the loop ends at the empty text when
            // no component carries template arguments.
            while (!scope.empty() && IdentifierFields::getTemplateParams(scope).empty()) {
                scope = IdentifierFields::getScope(scope);
            }
            // Without such a scope the copy would be a member again and be filed the same way
            // for ever; there is no specialisation to make known.
            if (!scope.empty()) {
                // The copy is filed through this same routine under the scope's name, and whatever
                // that call returns is dropped.
                U_BPtr<P_Define> const copy = new P_Define(def);
                copy->m_qualName = P_createUniqueStr(scope.c_str());
                addEntry(copy->m_qualName, copy);
            }
        }
        if (!isDependent(def)) {
            result.push_back(define);
        }
        return result;
    }
    P_Template::FileLine const location = P_Template::getFileLinePair(define);
    if (has(def, P_Define::defDeclaration)) {
        // Emplacing an empty pointer finds or reserves the name in one probe, and the record
        // itself is built only when the name is new.
        auto const [entry, inserted] = m_byName.emplace(name, U_BPtr<P_Template>());
        if (inserted) {
            entry->second = new P_Template(define);
            m_templates.push_back(entry->second);
            m_byLocation.emplace(location, entry->second);
            return result;
        }
        // The same template declared in another translation unit: its symbol takes it.
        bool const added = entry->second->add(define, P_Template::TmplDecl);
        if (!added) {
            U_DoAssert("TemplateTable", 105,
                       "added && \"We should always add a new entry for a declaration in a "
                       "different TU\"");
        }
        m_byLocation.emplace(location, entry->second);
        return result;
    }
    if (has(def, P_Define::defDefinition | P_Define::defRedeclaration)) {
        auto found = m_byName.find(name);
        if (found == m_byName.end()) {
            // A definition without a known template is dropped. A redeclaration gains the
            // declaration bit and is filed again, which should create the template; the second
            // lookup checks that it did.
            if (!has(def, P_Define::defRedeclaration)) {
                return result;
            }
            def.m_kind |= P_Define::defDeclaration;
            result = addEntry(name, define);
            found = m_byName.find(name);
            if (found == m_byName.end()) {
                return result;
            }
        }
        U_BPtr<P_Template> const tmpl = found->second;
        if (!isDependent(def)) {
            result.push_back(define);
        }
        // Add reports whether the template took the define, and only then is its location filed.
        // As a result, m_byLocation holds no place from which a rejected define came.
        bool const taken =
            tmpl->add(define, has(def, P_Define::defDefinition) ? P_Template::TmplDef
                                                                : P_Template::TmplRedecl);
        if (taken) {
            m_byLocation.emplace(location, tmpl);
        }
        return result;
    }
    if (!has(def, P_Define::defImplicitSpecialisation | P_Define::defExplicitSpecialisation |
                      P_Define::defPartialSpecialisation)) {
        return result;
    }
    if (has(def, P_Define::defPartialSpecialisation)) {
        auto const found = m_byName.find(name);
        if (found != m_byName.end() && found->second->add(define, P_Template::TmplPartSpec)) {
            m_byLocation.emplace(location, found->second);
        }
        return result;
    }
    if (has(def, P_Define::defExplicitSpecialisation)) {
        // A dependent explicit specialisation loses that bit and is filed again as a declaration,
        // so it becomes a template of its own under this name and is not reported onward.
        if (isDependent(def)) {
            def.m_kind = static_cast<unsigned char>(
                (def.m_kind & ~P_Define::defExplicitSpecialisation) | P_Define::defDeclaration);
            addEntry(name, define);
            return result;
        }
        auto const found = m_byName.find(name);
        if (found == m_byName.end()) {
            return result;
        }
        U_BPtr<P_Template> const tmpl = found->second;
        result.push_back(define);
        if (tmpl->add(define, P_Template::TmplExplSpec)) {
            m_byLocation.emplace(location, tmpl);
        }
        return result;
    }
    // What remains is an implicit specialisation. It is found by the location that
    // P_Template::getFileLinePair gives for it, and it is then filed under its own name too;
    // emplace keeps any earlier entry for that name.
    if (!isDependent(def)) {
        result.push_back(define);
    }
    auto const found = m_byLocation.find(location);
    if (found == m_byLocation.end()) {
        return result;
    }
    U_BPtr<P_Template> const tmpl = found->second;
    tmpl->add(define, P_Template::TmplImplSpec);
    m_byName.emplace(name, tmpl);
    return result;
}
