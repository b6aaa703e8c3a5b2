/*
 * Read-only queries on P_Define records for clients. Each goes through checked, which reports a
 * null record through U_DoAssert and is followed by std::abort. Each then reads one field, tests
 * kind bits, compares the space or linkage, or tests a flag. Scopes are worked out once per stored
 * name and kept for the whole run.
 */
#include "P_DefineAccessors.h"

#include "P_Define.h"
#include "P_UniqueStr.h"
#include "foundation/U_DoAssert.h"
#include "postanalysis/IdentifierFields.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

P_Define& checked(P_Define* def)
{
    if (!def) {
        U_DoAssert("DefineRecord", __LINE__, "0 != def && \"Dont dereference 0.\"", true);
        std::abort();
    }
    return *def;
}

bool hasKind(P_Define* def, unsigned int bits)
{
    // True when the record has any of the given kind bits, so several bits may be passed at once.
    return (checked(def).m_kind & bits) != 0;
}

bool hasSpace(P_Define* def, P_Define::Space space)
{
    return checked(def).m_space == space;
}

// The kind letter of a tag's type text ("{", letter, at least two more bytes); 0 for a text of
// another form, which a corrupt record can carry.
char tagKind(P_Define const& def)
{
    char const* type = def.m_type;
    // The length check needs at least four bytes: "{eX}" gives 'e', while "{e}" or a null type
    // gives 0.
    if (!type || type[0] != '{' || std::strlen(type) <= 3) {
        return 0;
    }
    return type[1];
}

}  // namespace

char const* P_getDefineQualName(P_Define* def)
{
    return checked(def).m_qualName;
}

char const* P_getDefineType(P_Define* def)
{
    return checked(def).m_type;
}

int P_getDefineLine(P_Define* def)
{
    return checked(def).m_line;
}

char const* P_getDefineFilename(P_Define* def)
{
    return checked(def).m_file->getAbsPath();
}

char const* P_getDefineScope(P_Define* def)
{
    // The scope depends on the name alone, so one entry per stored name serves every type.
    static std::unordered_map<char const*, char const*> scopes;
    char const* const name = checked(def).m_qualName;
    // The cache is keyed by the name's address, not its text, and no entry is ever removed from
    // it.
    auto found = scopes.find(name);
    if (found == scopes.end()) {
        U_String const scope = IdentifierFields::getScope(name);
        found = scopes.emplace(name, P_createUniqueStr(std::string_view(scope))).first;
    }
    return found->second;
}

bool P_hasDefineSameLocation(P_Define* a, P_Define* b)
{
    // Two records share a location when they point at the same file object and have the same line.
    return a->m_file == b->m_file && a->m_line == b->m_line;
}

bool P_isDefineDeclaration(P_Define* def)
{
    return hasKind(def, P_Define::defDeclaration);
}

bool P_isDefineDefinition(P_Define* def)
{
    return hasKind(def, P_Define::defDefinition);
}

bool P_isDefineRedeclaration(P_Define* def)
{
    return hasKind(def, P_Define::defRedeclaration);
}

bool P_isDefineImplicitSpecialisation(P_Define* def)
{
    return hasKind(def, P_Define::defImplicitSpecialisation);
}

bool P_isDefineImplicit(P_Define* def)
{
    return hasKind(def, P_Define::defImplicit);
}

bool P_isDefineExplicitSpecialisation(P_Define* def)
{
    return hasKind(def, P_Define::defExplicitSpecialisation);
}

bool P_isDefinePartialSpecialisation(P_Define* def)
{
    return hasKind(def, P_Define::defPartialSpecialisation);
}

bool P_isDefineSpecialisation(P_Define* def)
{
    // True for any of implicit, explicit or partial specialisation.
    return hasKind(def, P_Define::defImplicitSpecialisation | P_Define::defExplicitSpecialisation |
                            P_Define::defPartialSpecialisation);
}

bool P_isDefineLabel(P_Define* def)
{
    return hasSpace(def, P_Define::spcLabel);
}

bool P_isDefineTag(P_Define* def)
{
    return hasSpace(def, P_Define::spcTag);
}

bool P_isDefineFunction(P_Define* def)
{
    return hasSpace(def, P_Define::spcFunction);
}

bool P_isDefineMacro(P_Define* def)
{
    return hasSpace(def, P_Define::spcMacro);
}

bool P_isDefineEnum(P_Define* def)
{
    // Only a tag whose type text carries the kind letter 'e' is an enum. The null check in
    // hasSpace runs first, and tagKind is reached only for tags.
    return hasSpace(def, P_Define::spcTag) && tagKind(*def) == 'e';
}

bool P_hasDefineInternalLinkage(P_Define* def)
{
    return checked(def).m_linkage == P_Define::lnkInternal;
}

bool P_hasDefineExternalLinkage(P_Define* def)
{
    return checked(def).m_linkage == P_Define::lnkExternal;
}

bool P_isDefineDependent(P_Define* def)
{
    return (checked(def).m_flags & P_Define::flgDependent) != 0;
}
